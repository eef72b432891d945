// The main window's section commands: "DATA..." and "COMMON" open the table
// editors on the document in front and write their result where the
// compiler chose, in one undo step.
#include "app/datatables/datatabledialogs.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/base/text.h"

namespace app {

void TMainFrm::LaunchData()
{
    ScintillaDocument* doc = currentDocument();
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!doc || !d)
        return;
    const exfor::CursorContextResult& context = d->Context;
    QStringList labels;
    for (int i = 1; i < d->Subents.size(); ++i)
        labels << QString::fromStdString(d->Subents.Items[static_cast<std::size_t>(i)].SubentN1);
    const bool currentEnabled = context.InSubentry && context.Subent > 0;
    const QString current = context.Subent >= 0
        ? QString::fromStdString(d->Subents.Items[static_cast<std::size_t>(context.Subent)].SubentN1)
        : QString();
    TNewDtDlg dialog(store_, messages_, exfor::DataTable::Blank(), false, currentEnabled, labels, current, this);
    dialog.showHelp = [this](const QString& page) { ShowHelpPage(page); };
    dialog.showExforHelp = [this](const QString& topic) { ShowExforTopic(topic); };
    dialog.setPrecision(settings_.Precision);
    // Cancel at the "DATA Input Mode" question (or a table that cannot join
    // the section) returns to the editor with the table as it was.
    while (dialog.exec() == QDialog::Accepted) {
        exfor::DocumentState state { *doc, d->Subents, d->Context, ws_->keywordLookup(), [this] { RebuildStructureTree(); } };
        // The list leaves out the first subentry.
        const exfor::DataWrite request { dialog.target(), dialog.selectedSubentry() + 1, false };
        if (exfor::WriteDataSection(state, messages_, dialog.editor().table(), request).written) {
            Refresh();
            return;
        }
    }
}

void TMainFrm::LaunchCommon()
{
    ScintillaDocument* doc = currentDocument();
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!doc || !d)
        return;
    const exfor::CursorContextResult& context = d->Context;
    exfor::InsertOptions options;
    options.CursorPosition = false;
    options.EndOfFile = true;
    options.CurrentSubentry = context.InSubentry;
    options.Subentry001 = true;
    options.Option = context.InSubentry ? exfor::InsertOption::CurrentSubentry : exfor::InsertOption::Subentry001;
    TCmnDlg dialog(store_, messages_, options, QString::fromStdString(context.StatusText), this);
    dialog.showHelp = [this](const QString& page) { ShowHelpPage(page); };
    dialog.showExforHelp = [this](const QString& topic) { ShowExforTopic(topic); };
    dialog.frame()->setPrecision(settings_.Precision);
    // Cancel at the "COMMON Input Mode" question returns to the dialog.
    while (dialog.exec() == QDialog::Accepted) {
        exfor::DocumentState state { *doc, d->Subents, d->Context, ws_->keywordLookup(), [this] { RebuildStructureTree(); } };
        const exfor::CommonWrite request { dialog.frame()->rules().grid(), dialog.insertOption(), false };
        if (exfor::WriteCommonSection(state, messages_, request).written) {
            Refresh();
            return;
        }
    }
}

} // namespace app
