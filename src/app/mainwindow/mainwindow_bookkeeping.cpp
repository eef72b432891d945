// The main window's entry bookkeeping and "New EXFOR File": the Set buttons of
// the Entry Number and Entry Date boxes, "ENTRY Title", the alteration flags,
// the A code of HISTORY. The rules are the core's; here they meet the window.
#include "app/creation/newexfdialog.h"
#include "app/mainwindow/bookkeepingdialogs.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/base/lineends.h"
#include "exfor/base/textfile.h"
#include "exfor/core/cursorcontext.h"
#include "exfor/core/recount.h"
#include "exfor/mainwindow/bookkeeping.h"

#include <QDateEdit>
#include <QLineEdit>

namespace app {

namespace {

QStringList SubentryNames(const exfor::SubentList& list, const std::vector<int>& indices)
{
    QStringList names;
    for (int i : indices)
        names << QString::fromStdString(list.Items[static_cast<std::size_t>(i)].SubentN1);
    return names;
}

} // namespace

void TMainFrm::SetEntryNumberClicked()
{
    if (ws_->SetEntryNumber(entryNumber_->text().trimmed().toStdString()))
        Refresh();
}

void TMainFrm::SetEntryDateClicked()
{
    const std::string date = entryDate_->date().toString(QStringLiteral("yyyyMMdd")).toStdString();
    // The number is the document's own, not whatever the box was left holding.
    if (ws_->SetEntryDate(date))
        Refresh();
}

void TMainFrm::AddEntryTitle()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    Refresh();
    AddEntryDialog dialog(QString::fromStdString(exfor::EntryTitleNumber(ws_->currentDocument()->Subents)), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    exfor::AddEntryRecords(*doc, dialog.number().trimmed().toStdString(), dialog.flagC(), exfor::Today());
    Refresh();
    currentChanged(ws_->current()); // the entry number box follows
    doc->setCaret(1, 12);
}

// The subentries a bookkeeping command works on, as its menu item says; none
// when the caret stands outside every subentry or the selection is cancelled.
std::optional<std::vector<int>> TMainFrm::ChooseSubentries(int mode, const QString& caption)
{
    exfor::OpenDocument* d = ws_->currentDocument();
    const exfor::SubentList& list = d->Subents;
    // The subentries of the entry holding the caret: a file of several entries is worked one entry at a time.
    const std::vector<int> entry = exfor::EntryAt(*d->Editor, list, d->Editor->caretLine()).Subents;
    std::vector<int> chosen;
    switch (mode) {
    case kFirstSubentry:
        if (!entry.empty())
            chosen.push_back(entry.front());
        break;
    case kCurrentSubentry: {
        const exfor::CursorContextResult c = exfor::CursorContext(list, d->Editor->caretLine(), &messages_);
        if (!c.InSubentry || c.Subent < 0) {
            messages_.inform(exfor::kSelectSubentry);
            return std::nullopt;
        }
        chosen.push_back(c.Subent);
        break;
    }
    case kSelectedSubentries: {
        SubentrySelectionDialog dialog(caption, SubentryNames(list, entry), this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        for (int row : dialog.checked())
            chosen.push_back(entry.at(static_cast<std::size_t>(row)));
        break;
    }
    case kAllSubentries:
        chosen = entry;
        break;
    }
    return chosen;
}

void TMainFrm::FlagRecords(char flag, int mode)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    Refresh();
    const bool inC80 = settings_.InputCIn80thPosition;
    const exfor::Date today = exfor::Today();
    const int line = doc->caretLine();
    const int column = doc->caretColumn();
    if (mode == kEntryRecord) {
        exfor::EditTransaction t(*doc);
        exfor::FlagEntryRecord(*doc, inC80, today);
    } else {
        const auto chosen = ChooseSubentries(mode, QStringLiteral("Select SUBENT Lines for Ateration  Flag"));
        if (!chosen)
            return;
        const exfor::SubentList list = ws_->currentDocument()->Subents;
        exfor::EditTransaction t(*doc);
        // The current subentry alone leaves the ENTRY record as it is; C on more flags it too.
        if (flag == 'C' && mode != kCurrentSubentry)
            exfor::FlagEntryRecord(*doc, inC80, today);
        for (int i : *chosen)
            exfor::FlagSubentRecord(*doc, list.Items[static_cast<std::size_t>(i)], flag, inC80, today);
    }
    doc->setCaret(line, column);
    Refresh();
}

void TMainFrm::AddHistoryCode(int mode)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    Refresh();
    const auto chosen = ChooseSubentries(mode, QStringLiteral("Select Subentries for A Code of HISTORY"));
    if (!chosen || chosen->empty())
        return;
    exfor::AddHistoryA(*doc, ws_->keywordLookup(), *chosen, exfor::Today());
    Refresh();
}

void TMainFrm::UpdateCounts()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    const int line = doc->caretLine();
    const int column = doc->caretColumn();
    const int n = exfor::Recount(*doc, ws_->keywordLookup());
    doc->setCaret(line, column);
    Refresh();
    messages_.inform(n == 0 ? std::string(exfor::kCountsRight) : exfor::CountsUpdatedText(n));
}

void TMainFrm::ShowNewExforFile()
{
    TExfNewDlg dialog(messages_, this);
    connect(&dialog, &TExfNewDlg::helpRequested, this, &TMainFrm::ShowHelpPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const exfor::EntryPattern pattern = dialog.pattern();
    const std::vector<std::string> lines = exfor::GeneratePattern(pattern, exfor::Today());
    const exfor::LineEnd ends = exfor::LineEndNamed(settings_.NewFileLineEnds);
    ws_->CreateDocumentFile(pattern.Entry, [&lines, ends](const std::string& path) {
        return exfor::WriteFileAtomic(path, exfor::JoinLines(lines, ends)).ok;
    });
}

void TMainFrm::ShowHelpPage(const QString& page)
{
    ShowProgramHelp();
    help_->showPage(page);
}

} // namespace app
