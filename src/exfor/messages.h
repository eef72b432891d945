#pragma once
// Every question, error and notice goes through this interface: the
// application shows the "Confirmation", "Error" and "Information" boxes, the
// tests answer from a script.
#include <string>

namespace exfor {

enum class Answer { Yes, No, Cancel };

class Messages {
public:
    virtual ~Messages() = default;
    // A question; Cancel is offered only when withCancel is set. Only Yes accepts.
    virtual Answer confirm(const std::string& text, bool withCancel = false) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void inform(const std::string& text) = 0;
};

} // namespace exfor
