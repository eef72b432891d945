#pragma once
// The COMMON frame's rules (TComnFrm): a grid of fields, one column each of
// heading code, unit code and value, built from the heading frame's boxes
// and a value box; the enabling of its column buttons.
#include "exfor/base/messages.h"
#include "exfor/core/numberformat.h"
#include "exfor/datatables/datatable.h"
#include "exfor/datatables/headingframe.h"

#include <string>
#include <vector>

namespace exfor {

inline constexpr const char* kCodeNotDetermined = "Code is not determined";

struct CommonButtons {
    bool Add = false;
    bool Insert = false;
    bool Delete = false;
    bool MoveLeft = false;
    bool MoveRight = false;
    bool operator==(const CommonButtons&) const = default;
};

class CommonFrameRules {
public:
    CommonFrameRules();
    // The fields of an existing section, one column each.
    explicit CommonFrameRules(const CommonTable& preload);

    // The grid: at least one column; an empty heading in the first means no field.
    const std::vector<TCmnRec>& grid() const { return grid_; }
    bool holdsField() const { return !grid_.front().Heading.empty(); }
    int current() const { return current_; } // column from 1
    void setCurrent(int column);

    // Add and Insert need all three boxes filled; Delete a field; the moves a neighbour.
    CommonButtons buttons(bool headingText, bool unitText, bool valueText) const;

    // The value as the frame stores it: a point at the end when it has none.
    static std::string StoredValue(const std::string& value);

    // True when the field went in (the boxes are then cleared). The value
    // must be a number that its 11 columns hold (rounded after a question).
    bool add(const std::string& heading, const std::string& unit, const std::string& value, HeadingFrameRules& frame,
        Messages& messages, const PrecisionRecord& precision = GlobalPrecisionDefault());
    bool insert(const std::string& heading, const std::string& unit, const std::string& value, HeadingFrameRules& frame,
        Messages& messages, const PrecisionRecord& precision = GlobalPrecisionDefault());
    void remove();
    bool moveLeft();
    bool moveRight();

    // OK of "Input of Common Data": refused on a grid without a field.
    bool canClose(Messages& messages) const;

private:
    bool Validated(const std::string& heading, const std::string& unit, const std::string& value, int column,
        HeadingFrameRules& frame, Messages& messages, const PrecisionRecord& precision, TCmnRec& out) const;
    std::vector<TCmnRec> grid_;
    int current_ = 1;
};

} // namespace exfor
