// The main window's keyword commands: each dialog runs through the launcher,
// on the document in front, from the context of the last caret move.
#include "app/datatables/datatabledialogs.h"
#include "app/keywords/keywordlauncher.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"

#include "exfor/datatables/sectionwrite.h"
#include "exfor/keywords/keywordedit.h"

#include <QFileInfo>

namespace app {

void TMainFrm::LaunchKeyword(const std::string& keyword)
{
    ScintillaDocument* doc = currentDocument();
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!doc || !d)
        return;
    // The context is the one left by the last caret move; unlike EditCurrent, nothing is rescanned
    // here.
    KeywordDialogContext context = KeywordContext(*doc, *d);
    // The state bundles the document, its subentries, the cursor context, the keyword lookup and a
    // callback that rebuilds the structure tree. The window is refreshed only when the launcher
    // reports a change.
    exfor::DocumentState state { *doc, d->Subents, d->Context, ws_->keywordLookup(), [this] { RebuildStructureTree(); } };
    if (launcher_->launch(keyword, context, state, this))
        Refresh();
}

KeywordDialogContext TMainFrm::KeywordContext(const exfor::LineSource& doc, exfor::OpenDocument& d)
{
    // The callbacks open program help, open an EXFOR topic, save the settings and report any save
    // failure, and search for a nuclide.
    return KeywordDialogContext { store_, messages_, settings_, doc, d.Subents, d.Context,
        [this](const QString& page) { ShowHelpPage(page); }, [this](const QString& topic) { ShowExforTopic(topic); },
        [this] {
            if (const exfor::Status r = exfor::SaveSettings(paths_, settings_); !r.ok)
                messages_.error(r.message);
        },
        [this](QWidget* parent) { return SearchNuclide(store_, parent); },
        // PointerInUse: only editing a keyword line with a pointer in column 11 sets it.
        false };
}

// "CURRENT EDIT": the keyword (or table section) under the caret in its own
// dialog, filled from the text; OK replaces it in one undo step.
void TMainFrm::EditCurrent()
{
    ScintillaDocument* doc = currentDocument();
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!doc || !d)
        return;
    // The caret is saved before the current document is rescanned and put back after it. The
    // cursor context is then worked out again for that line, so the plan uses fresh subentry
    // boundaries instead of the last caret move's.
    const int line = doc->caretLine();
    const int column = doc->caretColumn();
    ws_->Rescan(ws_->current());
    doc->setCaret(line, column);
    d->Context = exfor::CursorContext(d->Subents, line, &messages_);
    const exfor::EditTarget target = exfor::PlanCurrentEdit(*doc, d->Subents, d->Context, line);
    // When the plan carries a question, any answer but Yes stops the edit.
    if (!target.question.empty() && messages_.confirm(target.question) != exfor::Answer::Yes)
        return;
    exfor::DocumentState state { *doc, d->Subents, d->Context, ws_->keywordLookup(), [this] { RebuildStructureTree(); } };
    switch (target.kind) {
    case exfor::EditTarget::Kind::Notice:
        messages_.inform(target.message);
        return;
    case exfor::EditTarget::Kind::Nothing:
        return;
    case exfor::EditTarget::Kind::Keyword: {
        // A keyword that the launcher has no dialog for gets a notice instead of a dialog.
        if (!launcher_->has(target.keyword)) {
            messages_.inform(exfor::kEditNotProvided);
            return;
        }
        KeywordDialogContext context = KeywordContext(*doc, *d);
        if (launcher_->edit(target, context, state, this))
            Refresh();
        return;
    }
    case exfor::EditTarget::Kind::Common: {
        const exfor::TSubent& s = d->Subents.Items[static_cast<std::size_t>(target.subent)];
        exfor::InsertOptions options;
        options.Option = exfor::InsertOption::CurrentSubentry;
        options.CurrentSubentry = true;
        // The COMMON dialog works on the current subentry. It opens with that subentry's COMMON
        // section, or with an empty table when the subentry has none.
        TCmnDlg dialog(store_, messages_, options, QString::fromStdString(d->Context.StatusText), this);
        dialog.showHelp = [this](const QString& page) { ShowHelpPage(page); };
        dialog.showExforHelp = [this](const QString& topic) { ShowExforTopic(topic); };
        dialog.frame()->setPrecision(settings_.Precision);
        dialog.setEditMode(s.HasCommon ? exfor::ReadCommonSection(*doc, s) : exfor::CommonTable {});
        // A failed write shows the dialog again; only Cancel or a successful write leaves the
        // loop.
        while (dialog.exec() == QDialog::Accepted) {
            const exfor::CommonWrite request { dialog.frame()->rules().grid(), exfor::InsertOption::CurrentSubentry, true };
            if (exfor::WriteCommonSection(state, messages_, request).written) {
                Refresh();
                return;
            }
        }
        return;
    }
    case exfor::EditTarget::Kind::Data: {
        const exfor::TSubent& s = d->Subents.Items[static_cast<std::size_t>(target.subent)];
        // The DATA dialog starts from the subentry's table, or from a blank one when the subentry
        // has no DATA section.
        const exfor::DataTable table = s.HasData ? exfor::LoadDataTable(*doc, &s) : exfor::DataTable::Blank();
        TNewDtDlg dialog(store_, messages_, table, true, true, {}, QString::fromStdString(s.SubentN1), this);
        dialog.showHelp = [this](const QString& page) { ShowHelpPage(page); };
        dialog.showExforHelp = [this](const QString& topic) { ShowExforTopic(topic); };
        dialog.setPrecision(settings_.Precision);
        while (dialog.exec() == QDialog::Accepted) {
            const exfor::DataWrite request { exfor::DataTarget::CurrentSubentry, target.subent, true };
            if (exfor::WriteDataSection(state, messages_, dialog.editor().table(), request).written) {
                Refresh();
                return;
            }
        }
        return;
    }
    }
}

void TMainFrm::ShowExforTopic(const QString& topic)
{
    ShowExforHelp();
    // lexforHelp_ stays null when the help folder is not set up, and ShowExforHelp has already
    // told the user why.
    if (!lexforHelp_ || topic.isEmpty())
        return;
    // The .html page is tried before the .htm one. The loop stops at the first file that exists
    // and that the window shows; if neither works, the window stays on its current page.
    for (const QString& page : { topic + QStringLiteral(".html"), topic + QStringLiteral(".htm") })
        if (QFileInfo::exists(QString::fromStdString(settings_.LexforFolder) + QLatin1Char('/') + page) && lexforHelp_->showPage(page))
            return;
}

} // namespace app
