#pragma once
// The one launcher of the keyword dialogs: a table of {keyword, dialog} filled
// by each group of dialogs, and the run of a dialog from placement to the
// composer.
#include "app/keywords/keyworddialog.h"

#include "exfor/core/keywordinsert.h"
#include "exfor/keywords/keywordedit.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace app {

using KeywordDialogFactory = std::function<std::unique_ptr<KeywordDialog>(KeywordDialogContext& context, QWidget* parent)>;

class KeywordLauncher {
public:
    KeywordLauncher();

    void add(const std::string& keyword, KeywordDialogFactory factory) { factories_[keyword] = std::move(factory); }
    bool has(const std::string& keyword) const { return factories_.count(keyword) > 0; }

    // The dialog of keyword with its placement; on OK its text goes into the
    // document through the composer, in one undo step. True when it did.
    bool launch(const std::string& keyword, KeywordDialogContext& context, exfor::DocumentState& document, QWidget* parent);

    // "CURRENT EDIT": the keyword's dialog in edit mode, filled with the
    // block's lines; on OK its text replaces the block in one undo step. False
    // when no dialog edits the keyword or nothing was written.
    bool edit(const exfor::EditTarget& target, KeywordDialogContext& context, exfor::DocumentState& document, QWidget* parent);

    // A dialog as launch() makes it, for the tests.
    std::unique_ptr<KeywordDialog> create(const std::string& keyword, KeywordDialogContext& context, QWidget* parent) const;

private:
    std::map<std::string, KeywordDialogFactory> factories_;
};

// A dialog class as the launcher's tables make it.
template <class T>
std::unique_ptr<KeywordDialog> MakeDialog(KeywordDialogContext& context, QWidget* parent)
{
    return std::make_unique<T>(context, parent);
}

// One row of a group's table: the keyword, the dialog's caption, its section
// of the group's help page and its LEXFOR topic.
struct DialogRow {
    const char* keyword;
    const char* caption;
    const char* anchor;
    const char* lexfor;
    std::unique_ptr<KeywordDialog> (*make)(KeywordDialogContext&, QWidget*);
};
void AddDialogs(KeywordLauncher& launcher, const char* helpPage, std::initializer_list<DialogRow> rows);

// The groups of dialogs, each registering its own.
void RegisterGenericDialogs(KeywordLauncher& launcher);
void RegisterBibliographyDialogs(KeywordLauncher& launcher); // TITLE, AUTHOR, EXP-YEAR, HISTORY, STATUS, FLAG
void RegisterReferenceDialogs(KeywordLauncher& launcher);    // REFERENCE, REL-REF, MONIT-REF
void RegisterExperimentDialogs(KeywordLauncher& launcher);   // FACILITY, SAMPLE, ERR-ANALYS, MISC-COL

} // namespace app
