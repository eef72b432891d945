#pragma once
// The rules of the two REACTION composers: the reaction form TInpRctFrm
// (subfields 1-4, then subfields 5-9 on its first page or a quantity of
// dictionary 236 on its second) and the compact frame TInpReactFrm of the
// wizards and the MONITOR and ASSUMED frames. They compose text only from
// the codes in the boxes and decide which buttons are enabled; the lines go
// into a KeywordText, the frame's memo.
#include "exfor/keywords/keywordtext.h"
#include "exfor/reactions/reactioncode.h"

#include <string>

namespace exfor {

struct ReactionPointer {
    bool use = false;
    std::string text = "1";
    // What goes in front of a reaction: the text when "Use" is ticked.
    std::string prefix() const { return use ? text : std::string(); }
};

struct ReactionFormButtons {
    bool AddHead = false;     // "Add" of "Reaction Fields: SF1 -  SF4"
    bool AddTail = false;     // "Add SF5-SF9"
    bool NewRecord = false;   // first page
    bool AddQuantity = false; // second page "Add"
    bool NewQuantityRecord = false;
};

class ReactionForm {
public:
    ReactionForm(int elementSort = 0, ReactionCodeLists lists = {}) : elementSort_(elementSort), lists_(std::move(lists)) {}

    RctBoxes boxes;
    ReactionPointer pointer;

    std::string code(RctBox box) const;
    // P + "(" + SF1 + "(" + SF2 + "," + SF3 + ")" + SF4 + ","
    std::string ComposeHead() const;
    // SF5,SF6,SF7,SF8[,SF9] without trailing commas, then ")"
    std::string ComposeTail59() const;
    // Quantity[,SF9] then ")"
    std::string ComposeTailQnt() const;
    ReactionFormButtons buttons() const;

    void AddHead(KeywordText& text) const;
    void AddTail59(KeywordText& text) const;
    void NewRecord59(KeywordText& text) const;
    // Empties the quantity and its SF9 box.
    void AddQuantity(KeywordText& text);
    void NewRecordQuantity(KeywordText& text) const;

    const ReactionCodeLists& lists() const { return lists_; }
    int elementSort() const { return elementSort_; }

private:
    int elementSort_;
    ReactionCodeLists lists_;
};

struct CompactButtons {
    std::array<bool, kRctBoxCount> Add {}; // the Add beside each box (QntSF9 unused)
    bool PointerAdd = false;
    bool NewRecord = false;
    bool ProductEnabled = true; // SF4 box and its "Search"
};

class CompactReaction {
public:
    CompactReaction(int elementSort = 0, ReactionCodeLists lists = {}) : elementSort_(elementSort), lists_(std::move(lists)) {}

    RctBoxes boxes;
    ReactionPointer pointer;
    bool InsertTargetText = true;
    std::string LastTarget;

    std::string code(RctBox box) const;
    // SF1(SF2,SF3)SF4,quantity: the quantity box, else SF5,SF6[,SF7[,SF8][,SF9]]
    std::string ComposeReaction() const;
    CompactButtons buttons() const;
    // SF2 "0" (no incident particle) leaves no product: the box is emptied.
    void productRule();

    // P + "(" + reaction + ")" as a new last line; every box is emptied.
    void NewRecord(KeywordText& text);
    // The piece of box at the caret; the box is emptied. Returns the caret after it.
    TextCaret AddPiece(RctBox box, KeywordText& text, TextCaret caret, int selectionLength = 0);
    // The pointer as a new last line, the caret at its end, and an integer
    // pointer counted on by one.
    TextCaret AddPointer(KeywordText& text);

    const ReactionCodeLists& lists() const { return lists_; }
    int elementSort() const { return elementSort_; }

private:
    int elementSort_;
    ReactionCodeLists lists_;
};

} // namespace exfor
