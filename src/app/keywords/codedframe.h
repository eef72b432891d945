#pragma once
// TCodFrm, the coded frame: a text frame with a dictionary box whose chosen
// entry becomes coded text, "(CODE)" or a code added into a parenthesis.
#include "app/keywords/textframe.h"

#include "exfor/keywords/codedframe.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;

namespace app {

class TCodFrm : public QWidget {
    Q_OBJECT
public:
    TCodFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);

    // SetKeyword and Fill: the keyword shown and the table its codes come from.
    void setKeyword(const std::string& keyword, exfor::DictTable& table);
    TTtlFr* textFrame() const { return frame_; }
    QComboBox* box() const { return box_; }

public slots:
    void newCode();
    void addToString();
    void addErrorCode();
    void search();

private:
    void setButtons(const exfor::CodedButtons& b);
    void added();

    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    std::unique_ptr<exfor::CodedFrameRules> rules_;
    TTtlFr* frame_;
    QComboBox* box_;
    QPushButton* find_;
    QPushButton* new_;
    QPushButton* add_;
    QPushButton* errAdd_;
};

} // namespace app
