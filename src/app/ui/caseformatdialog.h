#pragma once
// "Case Format": how the selected text is to be cased. Shared by the editor
// and the keyword text frames.
#include <QDialog>

class QButtonGroup;

namespace app {

class CaseFormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit CaseFormatDialog(QWidget* parent = nullptr);
    // The exfor::CaseMode chosen; -1 when nothing is chosen.
    int choice() const;

private:
    QButtonGroup* group_;
};

} // namespace app
