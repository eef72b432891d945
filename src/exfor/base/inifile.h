#pragma once
// An INI file edited one key at a time: sections and keys are found without
// regard to case, and every line the program does not set (unknown sections
// and keys, comments) is written back as it was read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

class IniFile {
public:
    static IniFile Parse(std::string_view text);
    std::string Serialize() const;

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Typed readers: a missing or malformed value gives the default.
    int getInt(std::string_view section, std::string_view key, int def) const;
    bool getBool(std::string_view section, std::string_view key, bool def) const;
    double getReal(std::string_view section, std::string_view key, double def) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view def) const;

    void setInt(std::string_view section, std::string_view key, long long v);
    void setBool(std::string_view section, std::string_view key, bool v);
    void setReal(std::string_view section, std::string_view key, double v);

private:
    struct Line {
        std::string text;    // the line as read or written
        std::string section; // section it belongs to
        std::string key;     // empty for section headers, comments and other lines
        std::string value;
        bool header = false;
    };
    std::vector<Line> lines_;
};

} // namespace exfor
