#pragma once
// Pieces shared by the two scans of a document (structure and data summary).
#include "exfor/base/text.h"
#include "exfor/core/records.h"
#include "exfor/core/structure.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace exfor::scan {

// Gathers REACTION or STATUS text: the keyword line and the continuation lines
// (blank columns 1-10) after it, columns 11-66 joined with one blank. k10 is
// columns 1-10 of the line, trimmed.
struct TextGatherer {
    std::string_view keyword;
    bool active = false;

    void feed(std::string_view line, std::string_view k10, std::string& text)
    {
        if (k10 == keyword) {
            active = true;
            text = std::string(Trim(SubstrSafe(line, 10, 56)));
        } else if (active) {
            if (!k10.empty()) {
                active = false;
            } else {
                text += ' ';
                text += Trim(SubstrSafe(line, 10, 56));
            }
        }
    }
};

inline std::string_view Columns1To10(std::string_view line) { return Trim(SubstrSafe(line, 0, 10)); }

// N1 or N2 as a count: IntField (-1 when empty or not a number), kept within
// what the tables can hold so that no later arithmetic overflows.
inline int CountField(std::string_view line, int a, int b)
{
    return static_cast<int>(std::clamp<long long>(IntField(line, a, b), std::numeric_limits<int>::min() / 2, 1 << 20));
}

// Lines per data row; a section without a usable column count has one.
inline int LinesPerRowFor(int fields) { return fields <= 0 ? 1 : (fields - 1) / 6 + 1; }

// The lines after a DATA record: heading lines, unit lines (six 11-column
// fields each, as many lines as the column count needs) and data rows up to
// ENDDATA. Rec is TSubent or TSubInfRec, which share the DATA fields.
class DataSectionReader {
public:
    enum class State { None, Headings, Units, Rows };

    State state() const { return state_; }
    bool active() const { return state_ != State::None; }
    void stop() { state_ = State::None; }
    // The section ends without ENDDATA: the rows read so far count.
    template <class Rec>
    void close(Rec& rec)
    {
        if (state_ == State::Rows)
            rec.DataRows = index_ / std::max(rec.LinesPerRow, 1);
        state_ = State::None;
    }

    // A DATA record announcing `columns` columns (negative when N1 is unusable).
    template <class Rec>
    void start(Rec& rec, int columns)
    {
        rec.DataFields = columns;
        rec.LinesPerRow = LinesPerRowFor(columns);
        remaining_ = std::max(columns, 0);
        index_ = 1;
        state_ = State::Headings;
    }

    // Line i of the section; endData tells whether it is the ENDDATA record.
    // With countHeadings a section whose N1 gave no columns takes them from
    // its first heading line. Returns true when the line closed the section.
    template <class Rec>
    bool feed(Rec& rec, int i, std::string_view line, bool endData, bool countHeadings)
    {
        if (endData) {
            // Closed before its rows (or with none): no rows are counted.
            rec.DataRows = state_ == State::Rows ? index_ / std::max(rec.LinesPerRow, 1) : 0;
            rec.EndDataLine = i;
            state_ = State::None;
            return true;
        }
        switch (state_) {
        case State::Headings:
            if (remaining_ == 0 && countHeadings) {
                // Columns 67-80 hold identification, not headings: the count stops at field 6.
                int k = 1;
                while (k <= 6 && !DataField(line, k).empty()) {
                    rec.Headings[static_cast<std::size_t>(k - 1)] = std::string(DataField(line, k));
                    ++k;
                }
                rec.DataFields = remaining_ = k - 1;
                next(State::Units, rec);
                break;
            }
            StoreFields(line, rec.Headings);
            if (remaining_ < 7)
                next(State::Units, rec);
            else
                remaining_ -= 6;
            break;
        case State::Units:
            StoreFields(line, rec.Units);
            if (remaining_ < 7) {
                state_ = State::Rows;
                rec.FirstDataLine = i + 1;
                index_ = 0;
            } else {
                remaining_ -= 6;
            }
            break;
        case State::Rows:
            ++index_;
            break;
        case State::None:
            break;
        }
        return false;
    }

private:
    template <class Rec>
    void next(State s, const Rec& rec)
    {
        state_ = s;
        remaining_ = std::max(rec.DataFields, 0);
        index_ = 1;
    }

    // Fields 1..min(remaining, 6) of the line into names[index...], never past the table.
    void StoreFields(std::string_view line, std::array<std::string, kMaxColumns>& names)
    {
        const int n = std::min(remaining_, 6);
        for (int k = 1; k <= n; ++k, ++index_)
            if (index_ >= 1 && index_ <= kMaxColumns)
                names[static_cast<std::size_t>(index_ - 1)] = std::string(DataField(line, k));
    }

    State state_ = State::None;
    int remaining_ = 0; // columns still to read on heading or unit lines
    int index_ = 0;     // next column to store; data lines counted in Rows
};

} // namespace exfor::scan
