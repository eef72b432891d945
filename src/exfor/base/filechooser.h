#pragma once
// The file dialogs, behind an interface like the message boxes: the
// application shows Qt's dialogs, the tests answer from a script.
#include <optional>
#include <string>
#include <vector>

namespace exfor {

struct FileDialogSpec {
    std::string caption;
    std::string filter;     // "Description (*.EXT)|*.EXT|All files (*.*)|*.*"
    std::string defaultExt; // "*.exf"
    std::string folder;
    bool multiple = false;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Chosen existing files; empty when cancelled.
    virtual std::vector<std::string> chooseOpen(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> chooseSave(const FileDialogSpec& spec) = 0;
    // An existing folder (spec.folder is where the dialog starts); empty when
    // cancelled. A chooser without a folder dialog chooses none.
    virtual std::optional<std::string> chooseFolder(const FileDialogSpec& /*spec*/) { return std::nullopt; }
};

} // namespace exfor
