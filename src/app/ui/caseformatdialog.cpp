/*
 * Builds a dialog with one exclusive group of four radio buttons and OK/Cancel buttons. choice()
 * reads which button is checked once the dialog has closed.
 */
#include "app/ui/caseformatdialog.h"

#include "app/ui/dialogbuttons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

CaseFormatDialog::CaseFormatDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Case Format"));
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Format Selection"));
    auto* gl = new QVBoxLayout(g);
    group_ = new QButtonGroup(this);
    // Ids run 0 to 3 in the order of the captions, so the id is the position of the chosen
    // caption. No button starts checked, so choice() gives -1 until the user picks one.
    int id = 0;
    for (const char* caption : { "As in sentence.", "all lower-case chars", "ALL UPPER-CASE CHARS", "Start With Upper-Case Chars" }) {
        auto* b = new QRadioButton(QString::fromLatin1(caption));
        group_->addButton(b, id++);
        gl->addWidget(b);
    }
    layout->addWidget(g);
    layout->addWidget(OkCancelButtons(this));
}

int CaseFormatDialog::choice() const { return group_->checkedId(); }

} // namespace app
