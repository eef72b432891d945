/*
 * Keeps the grid of the COMMON input dialog, one TCmnRec per column, together with the current
 * column counted from 1. add and insert first run Validated on heading, unit and value, and change
 * the grid only when all three pass. A single column whose heading is empty stands for "no field":
 * the first add or insert fills that slot instead of growing the grid. remove never leaves the
 * grid empty, so grid_.front() is always readable by holdsField.
 */
#include "exfor/datatables/commonframe.h"

#include "exfor/datatables/fieldvalue.h"
#include "exfor/datatables/tableeditor.h"

#include <algorithm>

namespace exfor {

// One empty column, the "no field" state.
CommonFrameRules::CommonFrameRules() : grid_(1) {}

CommonFrameRules::CommonFrameRules(const CommonTable& preload) : grid_(preload.Items)
{
    // An empty preload also gets that placeholder column, keeping holdsField valid.
    if (grid_.empty())
        grid_.resize(1);
}

// Clamps to the columns present, e.g. 0 becomes 1 and a column past the end becomes the last one.
void CommonFrameRules::setCurrent(int column) { current_ = std::clamp(column, 1, static_cast<int>(grid_.size())); }

CommonButtons CommonFrameRules::buttons(bool headingText, bool unitText, bool valueText) const
{
    CommonButtons b;
    b.Add = b.Insert = headingText && unitText && valueText;
    b.Delete = holdsField();
    const int columns = static_cast<int>(grid_.size());
    b.MoveLeft = holdsField() && columns >= 2 && current_ > 1;
    b.MoveRight = holdsField() && columns >= 2 && current_ < columns;
    return b;
}

std::string CommonFrameRules::StoredValue(const std::string& value)
{
    // The point goes at the very end even after an exponent: "1" becomes "1." and "1E5" becomes
    // "1E5.", while "1.5" is kept.
    return value.find('.') == std::string::npos ? value + "." : value;
}

bool CommonFrameRules::Validated(const std::string& heading, const std::string& unit, const std::string& value, int column,
    HeadingFrameRules& frame, Messages& messages, const PrecisionRecord& precision, TCmnRec& out) const
{
    // A grid already holding kMaxCommonFields real fields refuses both add and insert. A grid
    // holding only the placeholder never does.
    if (static_cast<int>(grid_.size()) > kMaxCommonFields - 1 && holdsField()) {
        messages.error(ColumnQuantityMessage());
        return false;
    }
    // Heading, unit and value are checked in that order, and the first failure stops the rest.
    const std::optional<std::string> h = frame.ValidateHeading(heading, &messages);
    if (!h)
        return false;
    const std::optional<std::string> u = frame.ValidateUnit(unit, messages);
    if (!u)
        return false;
    const std::optional<std::string> v
        = AcceptFieldValue(value, StoredValue(value), precision, "COMMON field " + std::to_string(column) + " (" + *h + ")", messages);
    if (!v)
        return false;
    out.Heading = *h;
    out.Unit = *u;
    out.Value = *v;
    return true;
}

bool CommonFrameRules::add(const std::string& heading, const std::string& unit, const std::string& value,
    HeadingFrameRules& frame, Messages& messages, const PrecisionRecord& precision)
{
    TCmnRec field;
    // Appending takes column size+1, while filling the placeholder takes column 1.
    if (!Validated(heading, unit, value, holdsField() ? static_cast<int>(grid_.size()) + 1 : 1, frame, messages, precision, field))
        return false;
    if (holdsField())
        grid_.push_back(field);
    else
        grid_.back() = field;
    // The new last column becomes current.
    current_ = static_cast<int>(grid_.size());
    return true;
}

bool CommonFrameRules::insert(const std::string& heading, const std::string& unit, const std::string& value,
    HeadingFrameRules& frame, Messages& messages, const PrecisionRecord& precision)
{
    TCmnRec field;
    // The field goes in before the current column; current_ is left unchanged, so it then points
    // at the new field.
    if (!Validated(heading, unit, value, holdsField() ? current_ : 1, frame, messages, precision, field))
        return false;
    if (holdsField())
        grid_.insert(grid_.begin() + (current_ - 1), field);
    else
        grid_.front() = field;
    return true;
}

// Deleting the only column clears it back to the placeholder. Otherwise the column is erased and
// current is clamped, so deleting the last column selects the new last one.
void CommonFrameRules::remove()
{
    if (grid_.size() == 1) {
        grid_.front() = {};
        current_ = 1;
        return;
    }
    grid_.erase(grid_.begin() + (current_ - 1));
    setCurrent(current_);
}

bool CommonFrameRules::moveLeft()
{
    if (grid_.size() < 2 || current_ <= 1)
        return false;
    // The field swaps with its left neighbour, and current follows it.
    std::swap(grid_[static_cast<std::size_t>(current_ - 1)], grid_[static_cast<std::size_t>(current_ - 2)]);
    --current_;
    return true;
}

bool CommonFrameRules::moveRight()
{
    if (grid_.size() < 2 || current_ >= static_cast<int>(grid_.size()))
        return false;
    std::swap(grid_[static_cast<std::size_t>(current_ - 1)], grid_[static_cast<std::size_t>(current_)]);
    ++current_;
    return true;
}

bool CommonFrameRules::canClose(Messages& messages) const
{
    if (holdsField())
        return true;
    messages.error(kCodeNotDetermined);
    return false;
}

} // namespace exfor
