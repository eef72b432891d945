#pragma once
// The result of an operation that can fail: ok, or the message saying why
// (naming the file or the record concerned).
#include <string>
#include <utility>

namespace exfor {

struct Status {
    bool ok = true;
    std::string message;

    static Status Ok() { return {}; }
    static Status Fail(std::string message) { return { false, std::move(message) }; }
};

} // namespace exfor
