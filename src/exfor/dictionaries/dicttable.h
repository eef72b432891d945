#pragma once
// One working table or query of the dictionary store: its rows held in
// memory, the filter that hides some of them, the walk over the accepted ones
// and the computed display names.
#include "exfor/base/status.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace exfor {

class SqliteDb;

// Display formulas; F2t trims the code.
enum class NameFormula { None, F1, F2, F2t, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13 };

enum class FilterKind { None, Text, TextOnly, Status, Particle, ErrorHeading, TypeSearch, ReactionType, ReactionString };

class DictTable {
public:
    DictTable(std::string objectName, std::string sql, NameFormula formula, int maxLength, FilterKind filter)
        : name_(std::move(objectName)), sql_(std::move(sql)), formula_(formula), maxLength_(maxLength), filter_(filter) {}

    const std::string& objectName() const { return name_; }
    FilterKind filterKind() const { return filter_; }
    void setSql(std::string sql) { sql_ = std::move(sql); }
    const std::string& sql() const { return sql_; }

    // Reads every row; binds the named text parameters first (":Numb" ...).
    Status open(SqliteDb& db, const std::map<std::string, std::string>& textParams = {},
        const std::map<std::string, long long>& intParams = {});
    void close();
    bool isOpen() const { return open_; }

    // Re-tests every row with accept and shows the accepted ones; the first is current.
    void applyFilter(const std::function<bool(const DictTable&, int row)>& accept);
    void filterOff();
    bool filtered() const { return filtered_; }

    // Walk over the shown rows.
    int recordCount() const { return static_cast<int>(visible_.size()); }
    bool first();
    bool next();
    bool eof() const { return cursor_ >= recordCount(); }
    int currentRow() const { return eof() ? -1 : visible_[static_cast<std::size_t>(cursor_)]; }
    // Makes current the shown record whose Code equals code.
    bool locate(const std::string& code);
    std::function<void()> currentChanged;

    // Columns of the current record (or of row r); a missing column or a null reads as nullopt.
    std::optional<std::string> value(const std::string& column) const { return value(currentRow(), column); }
    std::optional<std::string> value(int row, const std::string& column) const;
    std::string text(const std::string& column) const { return value(column).value_or(std::string()); }
    std::string name() const { return name(currentRow()); }
    std::string name(int row) const;
    std::string nameElm(int row) const;
    bool hasColumn(const std::string& column) const { return columns_.count(column) > 0; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

private:
    void moved();
    std::string name_;
    std::string sql_;
    NameFormula formula_;
    int maxLength_;
    FilterKind filter_;
    bool open_ = false;
    bool filtered_ = false;
    std::map<std::string, int> columns_;
    std::vector<std::vector<std::optional<std::string>>> rows_;
    std::vector<int> visible_;
    int cursor_ = 0;
};

} // namespace exfor
