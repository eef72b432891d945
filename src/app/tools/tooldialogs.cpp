/*
 * Builds the two tool result dialogs from shared helpers: Memo makes a read-only, unwrapped,
 * monospace text view, and Button adds a named push button to a row. TOrdRsltDlg shows ORDER's
 * lines converted from Windows-1251 for display, and accepts only after the user confirms
 * replacing the source file. TErrDlg lists errors with an OK button. Each help button calls the
 * caller-set showHelp with its dialog's page and does nothing when showHelp is unset.
 */
#include "app/tools/tooldialogs.h"

#include "exfor/base/codepage.h"
#include "exfor/tools/externaltools.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QPlainTextEdit* Memo(const QString& name, const QString& text, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // The accessible name follows the object name: RsltMem reads "ORDER Results" and any other
    // name, such as ErrMem, reads "Errors".
    memo->setAccessibleName(name == QLatin1String("RsltMem") ? QStringLiteral("ORDER Results") : QStringLiteral("Errors"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFont(QStringLiteral("Monospace")));
    memo->setPlainText(text);
    return memo;
}

QPushButton* Button(const QString& name, const QString& caption, QBoxLayout* row, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

} // namespace

TOrdRsltDlg::TOrdRsltDlg(const QString& file, std::vector<std::string> lines, exfor::Messages& messages, QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), messages_(messages)
{
    setObjectName(QStringLiteral("OrdRsltDlg"));
    setWindowTitle(QStringLiteral("ORDER Results for ") + file);
    QStringList text;
    // lines_ keeps its original encoding for lines(); only the displayed copy is converted.
    for (const std::string& l : lines_)
        text << QString::fromStdString(exfor::Cp1251ToUtf8(l));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo(QStringLiteral("RsltMem"), text.join(QLatin1Char('\n')), this), 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Close rejects, so the caller sees a rejected result and leaves the document as it is.
    connect(Button(QStringLiteral("ClsBtn"), QStringLiteral("Close"), row, this), &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* save = Button(QStringLiteral("SaveBtn"), QStringLiteral("Save"), row, this);
    save->setToolTip(QStringLiteral("Replace EXFOR file with ordered results"));
    connect(save, &QPushButton::clicked, this, &TOrdRsltDlg::SaveBtnClick);
    connect(Button(QStringLiteral("HlpBtn"), QStringLiteral("Help"), row, this), &QPushButton::clicked, this, [this] {
        // Checked because calling an empty std::function throws.
        if (showHelp)
            showHelp(QString::fromLatin1(kOrderHelpPage));
    });
    layout->addLayout(row);
    resize(760, 520);
}

void TOrdRsltDlg::SaveBtnClick()
{
    // Any answer other than Yes leaves the dialog open with no result.
    if (messages_.confirm(exfor::kReplaceSourceFile) == exfor::Answer::Yes)
        accept();
}

TErrDlg::TErrDlg(const QStringList& errors, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrDlg"));
    setWindowTitle(QStringLiteral("Errors"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo(QStringLiteral("ErrMem"), errors.join(QLatin1Char('\n')), this), 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = Button(QStringLiteral("OKBtn"), QStringLiteral("OK"), row, this);
    // As the default button, OK is triggered by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button(QStringLiteral("HlpBtn"), QStringLiteral("Help"), row, this), &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(QString::fromLatin1(kCheckingHelpPage));
    });
    layout->addLayout(row);
    resize(560, 360);
}

} // namespace app
