#pragma once
// The "Confirmation", "Error" and "Information" boxes and the small choice
// dialogs, shown with Qt.
#include "exfor/base/messages.h"

class QWidget;

namespace app {

class QtMessages : public exfor::Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    exfor::Answer confirm(const std::string& text, bool withCancel) override;
    void error(const std::string& text) override;
    void inform(const std::string& text) override;
    void warn(const std::string& text) override;
    int choose(const Choice& choice) override;

private:
    QWidget* parent_;
};

} // namespace app
