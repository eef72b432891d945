#pragma once
#include "exfor/base/filechooser.h"

#include <QString>

class QWidget;

namespace app {

// Turns "Files EXFOR (*.EXF)|*.EXF|All files (*.*)|*.*" into Qt's filter. File
// names are case-sensitive here, so "*.EXF" matches either case, and the
// public library's ".x4" files are offered with the EXFOR ones.
QString QtFilter(const std::string& filter);

class QtFileChooser : public exfor::FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::vector<std::string> chooseOpen(const exfor::FileDialogSpec& spec) override;
    std::optional<std::string> chooseSave(const exfor::FileDialogSpec& spec) override;
    std::optional<std::string> chooseFolder(const exfor::FileDialogSpec& spec) override;

private:
    QWidget* parent_;
};

} // namespace app
