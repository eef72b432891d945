/*
 * Runs the table's SQL once and copies every row into memory as optional strings, so a null stays
 * distinct from an empty text. A separate list of row indices says which rows are shown, and a
 * cursor walks that list. A filter rebuilds the list from all rows. open ends with filterOff,
 * which shows every row, makes the first current and fires currentChanged, as first, next and
 * locate also do. name and nameElm build display text from one row by the table's formula, cut to
 * maxLength when that is positive.
 */
#include "exfor/dictionaries/dicttable.h"

#include "exfor/base/text.h"
#include "exfor/dictionaries/sqlitedb.h"

#include <cstdio>

namespace exfor {

Status DictTable::open(SqliteDb& db, const std::map<std::string, std::string>& textParams,
    const std::map<std::string, long long>& intParams)
{
    // Starts empty, so a reopened table never mixes the rows of two reads; a prepare failure
    // returns with the table closed.
    close();
    SqliteStatement st(db, sql_);
    if (!st.ok())
        return Status::Fail(name_ + ": " + st.error());
    for (const auto& [k, v] : textParams)
        st.bind(k, v);
    for (const auto& [k, v] : intParams)
        st.bind(k, v);
    // Maps each result column name to its index; emplace keeps the first index when two columns
    // share a name.
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i)
        columns_.emplace(st.columnName(i), i);
    while (st.step()) {
        std::vector<std::optional<std::string>> row(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            if (!st.isNull(i))
                row[static_cast<std::size_t>(i)] = st.text(i);
        rows_.push_back(std::move(row));
    }
    // The loop ends both when rows run out and when a step fails; a non-empty error here is the
    // failure, and the rows read so far are dropped.
    if (!st.error().empty()) {
        close();
        return Status::Fail(name_ + ": " + st.error());
    }
    open_ = true;
    filterOff();
    return {};
}

void DictTable::close()
{
    open_ = false;
    filtered_ = false;
    columns_.clear();
    rows_.clear();
    visible_.clear();
    cursor_ = 0;
}

void DictTable::applyFilter(const std::function<bool(const DictTable&, int)>& accept)
{
    visible_.clear();
    // accept gets indices into rows_, so rows hidden by an earlier filter are tested again.
    for (int r = 0; r < rowCount(); ++r)
        if (accept(*this, r))
            visible_.push_back(r);
    filtered_ = true;
    // With no row accepted, eof is true at once and currentRow gives -1.
    first();
}

void DictTable::filterOff()
{
    visible_.resize(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r)
        visible_[r] = static_cast<int>(r);
    filtered_ = false;
    first();
}

void DictTable::moved()
{
    if (currentChanged)
        currentChanged();
}

bool DictTable::first()
{
    cursor_ = 0;
    moved();
    return !eof();
}

// At eof the cursor stays put, but currentChanged still fires.
bool DictTable::next()
{
    if (!eof())
        ++cursor_;
    moved();
    return !eof();
}

// Searches only shown records, first match wins; cursor_ is a position in visible_, not a row
// index. A null Code never matches, and when nothing matches the cursor and listeners are left
// alone.
bool DictTable::locate(const std::string& code)
{
    for (int k = 0; k < recordCount(); ++k)
        if (value(visible_[static_cast<std::size_t>(k)], "Code") == code) {
            cursor_ = k;
            moved();
            return true;
        }
    return false;
}

std::optional<std::string> DictTable::value(int row, const std::string& column) const
{
    const auto it = columns_.find(column);
    // Also covers the -1 that currentRow gives at eof.
    if (row < 0 || row >= rowCount() || it == columns_.end())
        return std::nullopt;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(it->second)];
}

namespace {

// Replaces each CR LF pair with `with` and keeps a lone CR or LF, e.g. "a\r\nb" with "; " gives
// "a; b".
std::string JoinLines(std::string_view s, std::string_view with)
{
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            r += with;
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

} // namespace

std::string DictTable::name(int row) const
{
    if (row < 0)
        return {};
    auto v = [&](const char* c) { return value(row, c); };
    auto trimmed = [&](const char* c) { return std::string(Trim(v(c).value_or(std::string()))); };
    // Present means non-null and not blank once trimmed.
    auto present = [&](const char* c) { return v(c).has_value() && !Trim(*v(c)).empty(); };
    const std::string code = v("Code").value_or(std::string());
    std::string s;
    switch (formula_) {
    case NameFormula::None:
        return {};
    case NameFormula::F1:
        // E.g. Code "X", Expansion " Y ", UseFlag "Z" gives "X - Y (Z)"; only F2t trims the code
        // itself.
        s = code + " - " + trimmed("Expansion");
        if (!trimmed("UseFlag").empty())
            s += " (" + trimmed("UseFlag") + ")";
        break;
    case NameFormula::F2:
        s = code + " - " + trimmed("Expansion");
        break;
    case NameFormula::F2t:
        s = std::string(Trim(code)) + " - " + trimmed("Expansion");
        break;
    case NameFormula::F3:
        s = code + " - " + trimmed("ShortHelp");
        break;
    case NameFormula::F4:
        s = code + " - " + trimmed("LongExpansion");
        break;
    case NameFormula::F5:
        s = present("LongExpansion") ? code + " - " + JoinLines(trimmed("LongExpansion"), "; ") : code;
        break;
    case NameFormula::F6:
    case NameFormula::F7: {
        const char* memo = formula_ == NameFormula::F6 ? "LongExpansion" : "LongNotes";
        s = code + " - " + trimmed("Expansion");
        // Unlike F5, F8 and F9, the memo is joined untrimmed.
        if (present(memo))
            s += "  (" + JoinLines(*v(memo), "  ") + ")";
        break;
    }
    case NameFormula::F8:
        s = code + " - " + trimmed("Expansion");
        if (present("Country"))
            s += " (" + trimmed("Country") + ")";
        if (present("LongNotes"))
            s += " - " + JoinLines(trimmed("LongNotes"), "  ");
        break;
    case NameFormula::F9:
        s = code + " - " + trimmed("ShortHelp");
        if (present("LongExpansion"))
            s += "(" + JoinLines(trimmed("LongExpansion"), "  ") + ")";
        break;
    case NameFormula::F10:
    case NameFormula::F13:
        s = code;
        if (present("Expansion"))
            s += " - " + trimmed("Expansion");
        break;
    case NameFormula::F11:
        s = code + " - " + trimmed("ElementName");
        break;
    case NameFormula::F12:
        s = code + " - " + trimmed("Reaction");
        break;
    }
    // The cut counts bytes: with maxLength 40 a 55-byte name keeps its first 40 bytes.
    if (maxLength_ > 0 && s.size() > static_cast<std::size_t>(maxLength_))
        s.resize(static_cast<std::size_t>(maxLength_));
    return s;
}

// Only F13 has this form: the part of the code after its first '-', then the trimmed Expansion,
// e.g. Code "A-B", Expansion "C" gives "B - C"; a code without a dash gives " - C".
std::string DictTable::nameElm(int row) const
{
    if (formula_ != NameFormula::F13 || row < 0)
        return {};
    const std::string code = value(row, "Code").value_or(std::string());
    const auto dash = code.find('-');
    std::string s = dash == std::string::npos ? std::string() : code.substr(dash + 1);
    const auto e = value(row, "Expansion");
    if (e && !Trim(*e).empty())
        s += " - " + std::string(Trim(*e));
    if (maxLength_ > 0 && s.size() > static_cast<std::size_t>(maxLength_))
        s.resize(static_cast<std::size_t>(maxLength_));
    return s;
}

} // namespace exfor
