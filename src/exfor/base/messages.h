#pragma once
// Every question, error and notice goes through this interface: the
// application shows the "Confirmation", "Error" and "Information" boxes, the
// tests answer from a script.
#include <string>
#include <vector>

namespace exfor {

enum class Answer { Yes, No, Cancel };

class Messages {
public:
    virtual ~Messages() = default;
    // A question; Cancel is offered only when withCancel is set. Only Yes accepts.
    virtual Answer confirm(const std::string& text, bool withCancel = false) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void inform(const std::string& text) = 0;
    // A notice of the "Warning" box (a dialog's input that is not taken).
    virtual void warn(const std::string& text) { inform(text); }
    // A small choice dialog (such as "Input Mode"): a message and a group of
    // options; returns the chosen index, or -1 for Cancel.
    struct Choice {
        std::string caption;
        std::string message;
        std::string group;
        std::vector<std::string> options;
        int selected = 0;
    };
    virtual int choose(const Choice& choice) = 0;
};

} // namespace exfor
