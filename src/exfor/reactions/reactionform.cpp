/*
 * Composes REACTION lines from the codes in the boxes and decides which buttons of the two
 * reaction frames are enabled. ReactionForm writes a head (pointer, then SF1 to SF4) and either an
 * SF5-SF9 tail or a quantity tail, as separate records or as one. CompactReaction writes the whole
 * reaction as one record, or inserts a single box's piece at a caret. Every code passes through
 * ExtractCode, and only the compact frame also resolves SF7 by name.
 */
#include "exfor/reactions/reactionform.h"

#include "exfor/base/text.h"

namespace exfor {

std::string ReactionForm::code(RctBox box) const { return ExtractCode(boxes[box], box, elementSort_, lists_, false); }

std::string ReactionForm::ComposeHead() const
{
    // With pointer "1" in use and the boxes 26-FE-56, N, G and 26-FE-57, the head is
    // "1(26-FE-56(N,G)26-FE-57,".
    return pointer.prefix() + "(" + code(RctBox::SF1) + "(" + code(RctBox::SF2) + "," + code(RctBox::SF3) + ")"
        + code(RctBox::SF4) + ",";
}

std::string ReactionForm::ComposeTail59() const
{
    std::string t = code(RctBox::SF5) + "," + code(RctBox::SF6) + "," + code(RctBox::SF7) + "," + code(RctBox::SF8);
    if (const std::string sf9 = code(RctBox::SF9); !sf9.empty())
        t += "," + sf9;
    // Empty SF7 and SF8 leave only trailing commas, and these are dropped: SF5 "" and SF6 "SIG"
    // give ",SIG,," and then ",SIG)". An empty SF5 keeps its leading comma.
    while (!t.empty() && t.back() == ',')
        t.pop_back();
    return t + ")";
}

std::string ReactionForm::ComposeTailQnt() const
{
    std::string t = code(RctBox::Qnt);
    if (const std::string sf9 = code(RctBox::QntSF9); !sf9.empty())
        t += "," + sf9;
    return t + ")";
}

ReactionFormButtons ReactionForm::buttons() const
{
    ReactionFormButtons b;
    // The buttons test the raw box texts, not the codes. A new record needs the head enabled
    // together with the tail or the quantity.
    b.AddHead = !boxes[RctBox::SF1].empty() && !boxes[RctBox::SF2].empty() && !boxes[RctBox::SF3].empty();
    b.AddTail = !boxes[RctBox::SF6].empty();
    b.AddQuantity = !boxes[RctBox::Qnt].empty();
    b.NewRecord = b.AddHead && b.AddTail;
    b.NewQuantityRecord = b.AddHead && b.AddQuantity;
    return b;
}

void ReactionForm::AddHead(KeywordText& text) const { text.AddRecord(ComposeHead()); }

void ReactionForm::AddTail59(KeywordText& text) const { text.AppendToLastRecord(ComposeTail59(), false, true); }

void ReactionForm::NewRecord59(KeywordText& text) const { text.AddRecord(ComposeHead() + ComposeTail59()); }

void ReactionForm::AddQuantity(KeywordText& text)
{
    text.AppendToLastRecord(ComposeTailQnt(), false, true);
    // Emptying both quantity boxes readies the page for the next quantity, which is appended to
    // the same record.
    boxes[RctBox::Qnt].clear();
    boxes[RctBox::QntSF9].clear();
}

void ReactionForm::NewRecordQuantity(KeywordText& text) const { text.AddRecord(ComposeHead() + ComposeTailQnt()); }

std::string CompactReaction::code(RctBox box) const { return ExtractCode(boxes[box], box, elementSort_, lists_, true); }

std::string CompactReaction::ComposeReaction() const
{
    std::string r = code(RctBox::SF1) + "(" + code(RctBox::SF2) + "," + code(RctBox::SF3) + ")" + code(RctBox::SF4) + ",";
    // A quantity box that is not empty takes the place of SF5 to SF9 completely.
    if (const std::string q = code(RctBox::Qnt); !q.empty())
        return r + q;
    const std::string sf7 = code(RctBox::SF7), sf8 = code(RctBox::SF8), sf9 = code(RctBox::SF9);
    r += code(RctBox::SF5) + "," + code(RctBox::SF6);
    // A filled later subfield forces the earlier separators in so positions are kept: SF6 "SIG"
    // with SF9 "X" gives ",SIG,,,X".
    if (!sf7.empty() || !sf8.empty() || !sf9.empty())
        r += "," + sf7;
    if (!sf8.empty() || !sf9.empty())
        r += "," + sf8;
    if (!sf9.empty())
        r += "," + sf9;
    return r;
}

CompactButtons CompactReaction::buttons() const
{
    CompactButtons b;
    for (std::size_t k = 0; k < kRctBoxCount; ++k)
        b.Add[k] = !boxes.text[k].empty();
    // QntSF9 has no Add in this frame. When SF2's code is "0", the product box is switched off and
    // a new record no longer needs SF4.
    b.Add[static_cast<std::size_t>(RctBox::QntSF9)] = false;
    b.ProductEnabled = code(RctBox::SF2) != "0";
    b.PointerAdd = pointer.use && !pointer.text.empty();
    b.NewRecord = !boxes[RctBox::SF1].empty() && !boxes[RctBox::SF2].empty() && !boxes[RctBox::SF3].empty()
        && (!boxes[RctBox::SF4].empty() || !b.ProductEnabled) && (!boxes[RctBox::SF6].empty() || !boxes[RctBox::Qnt].empty());
    if (!b.ProductEnabled)
        b.Add[static_cast<std::size_t>(RctBox::SF4)] = false;
    return b;
}

void CompactReaction::productRule()
{
    if (code(RctBox::SF2) == "0")
        boxes[RctBox::SF4].clear();
}

void CompactReaction::NewRecord(KeywordText& text)
{
    text.AddRecord(pointer.prefix() + "(" + ComposeReaction() + ")");
    // All box texts are cleared; the pointer and LastTarget are kept.
    for (std::string& t : boxes.text)
        t.clear();
}

TextCaret CompactReaction::AddPiece(RctBox box, KeywordText& text, TextCaret caret, int selectionLength)
{
    const std::string c = code(box);
    std::string piece;
    switch (box) {
    case RctBox::SF1:
        // LastTarget is recorded even when InsertTargetText is off. In that case nothing is
        // inserted, but the box is still emptied.
        LastTarget = c;
        if (InsertTargetText)
            piece = "(" + c + "(";
        break;
    case RctBox::SF3:
        piece = c;
        break;
    case RctBox::SF4:
        piece = ")" + c + ",";
        break;
    case RctBox::Qnt:
    case RctBox::SF9:
        piece = c + ")";
        break;
    case RctBox::QntSF9:
        break;
    default: // SF2, SF5, SF6, SF7, SF8
        piece = c + ",";
        break;
    }
    // The box is emptied before the check for an empty piece, so an unused QntSF9 or target box is
    // cleared too, and the caret comes back unchanged.
    boxes[box].clear();
    if (piece.empty())
        return caret;
    return text.InsertAtCaret(piece, caret, selectionLength);
}

TextCaret CompactReaction::AddPointer(KeywordText& text)
{
    text.AddRecord(pointer.text);
    // The caret is computed before the pointer text changes, so it marks the end of the line just
    // added. "1" then becomes "2", while a pointer that is not an integer stays as it is.
    const TextCaret end { static_cast<int>(text.Lines.size()) - 1, static_cast<int>(pointer.text.size()) };
    long long n = 0;
    if (ParseInt(pointer.text, n))
        pointer.text = std::to_string(n + 1);
    return end;
}

} // namespace exfor
