/*
 * Maps keyword names to factories that build their dialogs, then runs those dialogs to insert new
 * keyword blocks or replace existing ones. The constructor fills the map through four registration
 * functions. create() looks up the factory and gives the panel placement options for the caret.
 * launch() and edit() both install a commit callback that sends every request of one OK to
 * InsertKeywordBlock between beginUpdate and endUpdate, then run the dialog modally. AddDialogs
 * and RegisterGenericDialogs fill the map from fixed rows of captions and help topics.
 */
#include "app/keywords/keywordlauncher.h"

#include "exfor/keywords/placement.h"

namespace app {

KeywordLauncher::KeywordLauncher()
{
    RegisterGenericDialogs(*this);
    RegisterBibliographyDialogs(*this);
    RegisterReferenceDialogs(*this);
    RegisterExperimentDialogs(*this);
}

std::unique_ptr<KeywordDialog> KeywordLauncher::create(const std::string& keyword, KeywordDialogContext& context, QWidget* parent) const
{
    const auto it = factories_.find(keyword);
    // An unregistered keyword such as "FOO" gives nullptr, and launch and edit then return false
    // without showing any dialog.
    if (it == factories_.end())
        return nullptr;
    std::unique_ptr<KeywordDialog> dialog = it->second(context, parent);
    // A factory may return null, so placement options are only set on a real dialog.
    if (dialog)
        dialog->panel()->setInsertOptions(exfor::PlacementFor(keyword, context.caret, context.subentries));
    return dialog;
}

bool KeywordLauncher::launch(const std::string& keyword, KeywordDialogContext& context, exfor::DocumentState& document,
    QWidget* parent)
{
    std::unique_ptr<KeywordDialog> dialog = create(keyword, context, parent);
    if (!dialog)
        return false;
    // Set from inside the commit callback, which runs during exec() when OK is pressed.
    bool inserted = false;
    // Captures dialog, document and context by reference. These stay valid because the callback is
    // only called from done() inside exec() below.
    dialog->setCommit([&] {
        exfor::InsertSettings settings;
        settings.spaceAfterComma = context.settings.UseSpaceInAuthorList;
        settings.noTitle = dialog->noTitle();
        // All the blocks of one OK are one undo step.
        document.doc.beginUpdate();
        for (const exfor::KeywordRequest& request : dialog->requests()) {
            // A failed insert stops the loop, but any blocks already written stay in the document
            // and count as inserted.
            if (!exfor::InsertKeywordBlock(document, context.messages, request, settings))
                break;
            inserted = true;
        }
        // Runs whether or not the loop broke early, so each beginUpdate is matched by an
        // endUpdate.
        document.doc.endUpdate();
        // Cancel at a question before anything was written goes back to the
        // dialog: what was typed there is not thrown away.
        return inserted;
    });
    // True only when OK closed the dialog and at least one block was written.
    return dialog->exec() == QDialog::Accepted && inserted;
}

bool KeywordLauncher::edit(const exfor::EditTarget& target, KeywordDialogContext& context, exfor::DocumentState& document,
    QWidget* parent)
{
    // Set before create so the new dialog reads the flag from the context. The caller's context
    // still holds this value after the call returns.
    context.pointerInUse = target.pointerFlag;
    std::unique_ptr<KeywordDialog> dialog = create(target.keyword, context, parent);
    if (!dialog)
        return false;
    // In edit mode done() closes on Cancel without asking.
    dialog->panel()->setEditMode();
    if (!target.caption.empty())
        dialog->setWindowTitle(QString::fromStdString(target.caption));
    // Virtual call after construction, so each dialog fills its own widgets from the edited block.
    dialog->setLines(target.lines);
    bool written = false;
    dialog->setCommit([&] {
        exfor::InsertSettings settings;
        settings.spaceAfterComma = context.settings.UseSpaceInAuthorList;
        settings.noTitle = dialog->noTitle();
        // With the block bounds, this tells the inserter to overwrite lines blockStart to blockEnd
        // without a question.
        settings.replaceWithoutAsking = true;
        settings.blockStart = target.blockStart;
        settings.blockEnd = target.blockEnd;
        document.doc.beginUpdate();
        bool first = true;
        // Each request is copied so its option and pointer mode can be changed without touching
        // what requests() built.
        for (exfor::KeywordRequest request : dialog->requests()) {
            // The block is replaced; a second block of the same OK (the
            // COMMENT of a TITLE turned "No Title") goes to the end of the BIB.
            request.option = first ? exfor::InsertOption::ReplaceBlock : exfor::InsertOption::CurrentSubentry;
            // The pointer is kept when the dialog asks for it, or when KeepsPointer decides so
            // from the old flag and the new lines.
            request.pointerMode = request.pointerMode || exfor::KeepsPointer(target.pointerFlag, request.lines);
            if (!exfor::InsertKeywordBlock(document, context.messages, request, settings))
                break;
            written = true;
            first = false;
        }
        document.doc.endUpdate();
        return written;
    });
    // Like launch(), this is true only for OK with at least one block written.
    return dialog->exec() == QDialog::Accepted && written;
}

void AddDialogs(KeywordLauncher& launcher, const char* helpPage, std::initializer_list<DialogRow> rows)
{
    // Each help link is helpPage, then '#', then the row's anchor; for example "x.html" and
    // "Title" give "x.html#Title".
    const QString page = QString::fromLatin1(helpPage) + QLatin1Char('#');
    for (const DialogRow& r : rows)
        launcher.add(r.keyword, [r, page](KeywordDialogContext& context, QWidget* parent) {
            // The result is used without a null check, so each row's make must return a dialog.
            std::unique_ptr<KeywordDialog> d = r.make(context, parent);
            // Set after construction, so this caption replaces any title the dialog's constructor
            // chose.
            d->setWindowTitle(QString::fromLatin1(r.caption));
            d->panel()->setTopics(page + QString::fromLatin1(r.anchor), QString::fromLatin1(r.lexfor));
            return d;
        });
}

// TCodDlg and TTitlDlg: the keywords whose dialog is one coded frame or one text frame.
void RegisterGenericDialogs(KeywordLauncher& launcher)
{
    // Rows with a table name get a coded dialog on that dictionary; an empty table gives a
    // free-text dialog.
    const struct {
        const char* keyword;
        const char* caption;
        const char* table; // empty: free text
        const char* lexfor;
        const char* help;
    } rows[] = {
        { "INSTITUTE", "Laboratory, institute or university input", "InstTbl", "Institute1", "Institute" },
        { "DETECTOR", "Detector Description", "DtctTbl", "Detector1", "Detector" },
        { "METHOD", "Experimental Technique Description", "MthdTbl", "Method1", "Method" },
        { "ANALYSIS", "Experimental Result Analysis", "AnlzTbl", "Analysis1", "Analysis" },
        { "INC-SOURCE", "Incident-projectile source", "InsTbl", "Inc_Source1", "Overview" },
        { "ADD-RES", "Additional results obtained in experiment", "AddTbl", "Add_Res1", "Add-Res" },
        { "RESULT", "Description of Commonly Used Quantities in Reaction", "RsltTbl", "Result1", "Result" },
        { "COMMENT", "Pertinent Information", "", "Comment1", "Comment" },
        { "CORRECTION", "Data Corrections", "", "Correction1", "Correction" },
        { "CRITIQUE", "Comments on Data Quality", "", "Critique1", "Critique" },
        { "INC-SPECT", "Characteristics of Incident-Projectile Beam", "", "Inc_spect1", "Inc_spect" },
    };
    for (const auto& r : rows)
        launcher.add(r.keyword, [r](KeywordDialogContext& context, QWidget* parent) -> std::unique_ptr<KeywordDialog> {
            std::unique_ptr<KeywordDialog> d;
            // Tests only the first character: "" picks TTitlDlg, and any table name picks TCodDlg.
            if (*r.table)
                d = std::make_unique<TCodDlg>(context, r.keyword, QString::fromLatin1(r.caption), r.table, parent);
            else
                d = std::make_unique<TTitlDlg>(context, r.keyword, QString::fromLatin1(r.caption), parent);
            // Each dialog's section of the keyword pages, and the LEXFOR topic.
            d->panel()->setTopics(QStringLiteral("keywords.html#") + QString::fromLatin1(r.help), QString::fromLatin1(r.lexfor));
            // Unlike AddDialogs, the caption passes through the constructor, which sets it as the
            // window title.
            return d;
        });
}

} // namespace app
