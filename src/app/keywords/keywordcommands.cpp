/*
 * Defines the fixed table of keyword and section commands and two lookups over it. Each row pairs
 * an action object name with a menu caption, the BIB keyword it composes and a menu group. Section
 * rows carry nullptr instead of a keyword. Rows of one group sit next to each other in the order
 * the menus list them. GroupCaption turns a group into its heading text, and FindKeywordCommand
 * finds a row by action name with a linear search.
 */
#include "app/keywords/keywordcommands.h"

#include <cstring>

namespace app {

using G = KeywordGroup;

// Holds 41 rows: 13 bibliography, 10 experiment, 12 reaction and 6 section rows, the same as
// kKeywordCommandCount. A row added without raising that constant makes the initializer fail to
// compile.
const std::array<KeywordCommand, kKeywordCommandCount> kKeywordCommands = { {
    { "Kw_TITLE", "TITLE...", "TITLE", G::Bibliography },
    { "Kw_AUTHOR", "AUTHOR...", "AUTHOR", G::Bibliography },
    { "Kw_INSTITUTE", "INSTITUTE...", "INSTITUTE", G::Bibliography },
    { "Kw_REFERENCE", "REFERENCE...", "REFERENCE", G::Bibliography },
    { "Kw_REL-REF", "REL-REF...", "REL-REF", G::Bibliography },
    { "Kw_MONIT-REF", "MONIT-REF...", "MONIT-REF", G::Bibliography },
    { "Kw_EXP-YEAR", "EXP-YEAR...", "EXP-YEAR", G::Bibliography },
    { "Kw_HISTORY", "HISTORY", "HISTORY", G::Bibliography },
    { "Kw_STATUS", "STATUS...", "STATUS", G::Bibliography },
    { "Kw_FLAG", "FLAG", "FLAG", G::Bibliography },
    { "Kw_COMMENT", "COMMENT...", "COMMENT", G::Bibliography },
    { "Kw_CRITIQUE", "CRITIQUE...", "CRITIQUE", G::Bibliography },
    { "Kw_CORRECTION", "CORRECTION...", "CORRECTION", G::Bibliography },

    { "Kw_FACILITY", "FACILITY...", "FACILITY", G::Experiment },
    { "Kw_INC-SOURCE", "INC-SOURCE...", "INC-SOURCE", G::Experiment },
    { "Kw_INC-SPECT", "INC-SPECT...", "INC-SPECT", G::Experiment },
    { "Kw_SAMPLE", "SAMPLE...", "SAMPLE", G::Experiment },
    { "Kw_DETECTOR", "DETECTOR...", "DETECTOR", G::Experiment },
    { "Kw_METHOD", "METHOD...", "METHOD", G::Experiment },
    { "Kw_ANALYSIS", "ANALYSIS...", "ANALYSIS", G::Experiment },
    { "Kw_ERR-ANALYS", "ERR-ANALYS...", "ERR-ANALYS", G::Experiment },
    { "Kw_MISC-COL", "MISC-COL...", "MISC-COL", G::Experiment },
    { "Kw_ADD-RES", "ADD-RES...", "ADD-RES", G::Experiment },

    { "Kw_REACTION", "REACTION...", "REACTION", G::Reaction },
    { "Kw_MONITOR", "MONITOR...", "MONITOR", G::Reaction },
    { "Kw_ASSUMED", "ASSUMED...", "ASSUMED", G::Reaction },
    { "Kw_RESULT", "RESULT...", "RESULT", G::Reaction },
    { "Kw_EN-SEC", "EN-SEC...", "EN-SEC", G::Reaction },
    { "Kw_MOM-SEC", "MOM-SEC...", "MOM-SEC", G::Reaction },
    { "Kw_DECAY-DATA", "DECAY-DATA...", "DECAY-DATA", G::Reaction },
    { "Kw_DECAY-MON", "DECAY-MON...", "DECAY-MON", G::Reaction },
    { "Kw_HALF-LIFE", "HALF-LIFE...", "HALF-LIFE", G::Reaction },
    { "Kw_RAD-DET", "RAD-DET...", "RAD-DET", G::Reaction },
    { "Kw_PART-DET", "PART-DET...", "PART-DET", G::Reaction },
    { "Kw_LEVEL-PROP", "LEVEL-PROP...", "LEVEL-PROP", G::Reaction },

    { "Subentry001", "SUBENTRY001", nullptr, G::Sections },
    { "Subentry001Wizard", "SUBENTRY001-wizard", nullptr, G::Sections },
    { "Subentry", "SUBENTRY", nullptr, G::Sections },
    { "SubentryWizard", "SUBENTRY-wizard", nullptr, G::Sections },
    { "Common", "COMMON", nullptr, G::Sections },
    { "Data", "DATA...", nullptr, G::Sections },
} };

// Gives the heading text shown above a group's commands in the menus.
const char* GroupCaption(KeywordGroup group)
{
    switch (group) {
    case G::Bibliography:
        return "Bibliography";
    case G::Experiment:
        return "Experiment";
    case G::Reaction:
        return "Reaction and Decay Data";
    case G::Sections:
        return "Subentries and Sections";
    }
    // Each enumerator has its own case above, so only a value outside the four, such as one cast
    // from an integer, reaches this empty string.
    return "";
}

// Compares against each row in table order and returns the first match, so a duplicate Name would
// hide any later row. strcmp is called on name directly, so name must be a non-null C string.
const KeywordCommand* FindKeywordCommand(const char* name)
{
    for (const KeywordCommand& c : kKeywordCommands)
        if (std::strcmp(c.Name, name) == 0)
            return &c;
    // Reached when no row has that action name; the pointer returned for a match stays valid for
    // the whole program because the table is a global.
    return nullptr;
}

} // namespace app
