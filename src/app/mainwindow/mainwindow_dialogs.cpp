// The main window's dialogs: find and replace, case format, editor options,
// customise, print, help and about.
#include "app/mainwindow/columnguide.h"
#include "app/mainwindow/editordialogs.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/helpwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/ui/caseformatdialog.h"
#include "app/ui/icons.h"

#include "exfor/base/codepage.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace app {

void TMainFrm::ShowFind(bool replace)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    // The dialog opens with the selection, or empty.
    lastSearch_ = doc->editor()->hasSelectedText() ? doc->editor()->selectedText() : QString();
    FindDialog dialog(lastSearch_, searchOptions_, replace, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replace All wins over the replace flag, and each path goes through a method that also stores
    // the text and options for FindAgain.
    if (dialog.replaceAll())
        ReplaceAll(dialog.text(), dialog.replacement(), dialog.options());
    else if (replace)
        ReplaceText(dialog.text(), dialog.replacement(), dialog.options());
    else
        FindText(dialog.text(), dialog.options());
}

void TMainFrm::ShowGoToLine()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    GoToLineDialog dialog(doc->caretLine(), doc->lineCount(), this);
    if (dialog.exec() == QDialog::Accepted)
        ShowDocumentLine(dialog.line());
}

void TMainFrm::ShowDocumentLine(int line)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    line = std::clamp(line, 1, std::max(doc->lineCount(), 1));
    doc->setCaret(line, 1);
    ShowLineNearTop(doc->editor(), line);
    doc->editor()->setFocus();
}

// The text and options are stored even when no document is open, so FindAgain can still repeat
// them later. The core search is given the text converted from UTF-8 to Windows-1251.
bool TMainFrm::FindText(const QString& text, const exfor::SearchOptions& options)
{
    ScintillaDocument* doc = currentDocument();
    lastSearch_ = text;
    searchOptions_ = options;
    return doc && exfor::FindInDocument(*doc, messages_, exfor::Utf8ToCp1251(text.toStdString()), options);
}

bool TMainFrm::FindAgain()
{
    if (lastSearch_.isEmpty())
        return false;
    // A copy is used, so the stored options keep the entire-scope choice for the next dialog.
    exfor::SearchOptions again = searchOptions_;
    again.entireScope = false; // repeating goes on from the caret
    return FindText(lastSearch_, again);
}

int TMainFrm::ReplaceText(const QString& text, const QString& replacement, const exfor::SearchOptions& options)
{
    ScintillaDocument* doc = currentDocument();
    lastSearch_ = text;
    searchOptions_ = options;
    if (!doc)
        return 0;
    // ReplaceInDocument reports its own messages; the count it returns is passed back after the
    // window is refreshed.
    const int n = exfor::ReplaceInDocument(*doc, messages_, exfor::Utf8ToCp1251(text.toStdString()),
        exfor::Utf8ToCp1251(replacement.toStdString()), options);
    Refresh();
    return n;
}

int TMainFrm::ReplaceAll(const QString& text, const QString& replacement, const exfor::SearchOptions& options)
{
    ScintillaDocument* doc = currentDocument();
    lastSearch_ = text;
    searchOptions_ = options;
    if (!doc)
        return 0;
    const std::string find = exfor::Utf8ToCp1251(text.toStdString());
    const int n = exfor::ReplaceAllInDocument(*doc, find, exfor::Utf8ToCp1251(replacement.toStdString()), options);
    Refresh();
    // The not-found message quotes the converted text, the same bytes that were searched for.
    messages_.inform(n > 0 ? exfor::ReplacedAllText(n, find) : exfor::NotFoundQuoted(find));
    return n;
}

void TMainFrm::ShowCaseFormat()
{
    CaseFormatDialog dialog(this);
    // A negative choice means nothing was picked. The cast needs the dialog's choice numbers to
    // match the CaseMode values.
    if (dialog.exec() == QDialog::Accepted && dialog.choice() >= 0)
        FormatSelection(static_cast<exfor::CaseMode>(dialog.choice()));
}

void TMainFrm::FormatSelection(exfor::CaseMode mode)
{
    QsciScintilla* e = currentEditor();
    if (!e || !e->hasSelectedText())
        return;
    // The selection is converted to Windows-1251 for FormatCase and back to UTF-8 before it
    // replaces the selection; without a selection nothing changes.
    const std::string text = exfor::Utf8ToCp1251(e->selectedText().toStdString());
    e->replaceSelectedText(QString::fromStdString(exfor::Cp1251ToUtf8(exfor::FormatCase(text, mode))));
}

void TMainFrm::ShowEditorOptions()
{
    EditorOptionsDialog dialog(settings_, this);
    // A chosen font takes effect at once in every open editor, while the dialog is still open.
    connect(&dialog, &EditorOptionsDialog::fontChosen, this, [this](const QString& family, int size) {
        settings_.FontName = family.toStdString();
        settings_.FontSize = size;
        ApplyEditorFont();
    });
    dialog.exec();
    // The other options go into the settings once the dialog closes, whatever button closed it,
    // because the result of exec is not checked.
    dialog.apply(settings_);
}

void TMainFrm::ApplyEditorFont()
{
    for (int i = 0; i < ws_->count(); ++i) {
        // The cast needs every open document's editor to be a ScintillaDocument.
        auto* doc = static_cast<ScintillaDocument*>(ws_->document(i).Editor.get());
        SetUpEditor(doc->editor(), settings_.FontName, settings_.FontSize);
    }
    // The column guide takes the current editor's font, so it keeps matching the text after a font
    // change.
    if (QsciScintilla* e = currentEditor())
        guide_->setEditorFont(e->font());
}

void TMainFrm::ShowCustomise()
{
    CustomiseDialog dialog(settings_.ShowButtons, settings_.Toolbars, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings_.ShowButtons = dialog.shown();
    settings_.Toolbars = dialog.bars();
    ApplyToolBarSettings();
}

void TMainFrm::ShowPrint()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    // The printer is made once and kept, so the printer and page choices carry over to the next
    // print.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPrinter& printer = *printer_;
    QPrintDialog dialog(&printer, this);
    // Printing the selection is offered only when there is one, and the range starts at all pages
    // each time.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, doc->hasSelection());
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer, dialog.printRange() == QAbstractPrintDialog::Selection);
}

bool TMainFrm::PrintTo(QPrinter& printer, bool selectionOnly)
{
    QPainter painter;
    if (!currentDocument() || !painter.begin(&printer))
        return false;
    // The page height is in device pixels at the printer's resolution. Page breaks go through the
    // newPage callback, so PaintDocument can paint on any device.
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    PaintDocument(painter, pageHeight, [&printer] { return printer.newPage(); }, selectionOnly);
    return painter.end();
}

int TMainFrm::PaintDocument(QPainter& painter, int pageHeight, const std::function<bool()>& newPage, bool selectionOnly)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return 0;
    std::optional<exfor::PrintSelection> selection;
    if (selectionOnly && doc->hasSelection()) {
        int l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        doc->editor()->getSelection(&l1, &c1, &l2, &c2);
        selection = exfor::PrintSelection { l1 + 1, c1 + 1, l2 + 1, c2 + 1 };
    }
    painter.setFont(doc->editor()->font());
    // The metrics are taken for the painter's device, so line spacing matches the printer's
    // resolution and not the screen's.
    const QFontMetrics fm(painter.font(), painter.device());
    int pages = 1;
    int y = fm.ascent();
    for (const std::string& line : exfor::PrintLines(*doc, selection)) {
        // A line that would not fit whole starts the next page.
        if (y + fm.descent() > pageHeight && y > fm.ascent()) {
            // When a new page cannot be started, printing stops and the pages used so far are
            // returned.
            if (!newPage())
                break;
            ++pages;
            y = fm.ascent();
        }
        painter.drawText(0, y, QString::fromStdString(exfor::Cp1251ToUtf8(line)));
        y += fm.lineSpacing();
    }
    return pages;
}

namespace {

// Help asked for from a modal dialog (a keyword dialog's "Help") must take
// input while that dialog is open: it becomes a window of the dialog and goes
// with it.
void ReachableFromModal(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window that already belongs to the modal dialog is left as it is.
    if (modal && modal != window && !modal->isAncestorOf(window))
        window->setParent(modal, Qt::Window);
}

} // namespace

void TMainFrm::ShowProgramHelp()
{
    // The window is made once and kept; later calls only bring it to the front.
    if (!help_)
        help_ = new HelpWindow(QString::fromStdString(paths_.HelpFolder), QStringLiteral("Kestrel Help"));
    ReachableFromModal(help_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TMainFrm::ShowExforHelp()
{
    const QString folder = QString::fromStdString(settings_.LexforFolder);
    // The message names the folder only when one is set but is not a directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        messages_.inform(std::string("The LEXFOR pages are not set up") + (folder.isEmpty() ? "" : " (" + settings_.LexforFolder + " is not a folder)")
            + ". Choose the folder that holds them (HTML pages) under \"EXFOR Help Pages\" in Tools, Editor Options.");
        return;
    }
    // The "folder" property records which folder the window was made for. A changed setting
    // deletes the window, and a new one is built for the new folder.
    if (lexforHelp_ && lexforHelp_->property("folder").toString() != folder)
        delete lexforHelp_;
    if (!lexforHelp_) {
        lexforHelp_ = new HelpWindow(folder, QStringLiteral("EXFOR help"));
        lexforHelp_->setProperty("folder", folder);
    }
    ReachableFromModal(lexforHelp_);
    lexforHelp_->show();
    lexforHelp_->raise();
    lexforHelp_->activateWindow();
}

QString AboutText(const QString& dictionary)
{
    QString text = QStringLiteral("<h3>Kestrel %1</h3><p>An editor for compilers of experimental nuclear reaction data in the "
                                  "EXFOR exchange format.</p>")
                       .arg(QStringLiteral(KESTREL_VERSION));
    // The dictionary description is HTML-escaped, and its paragraph is left out when there is no
    // description.
    if (!dictionary.isEmpty())
        text += QStringLiteral("<p>EXFOR dictionaries: %1.</p>").arg(dictionary.toHtmlEscaped());
    return text + QStringLiteral("<p>Built with Qt %1 and QScintilla.</p>").arg(QString::fromLatin1(qVersion()));
}

void TMainFrm::ShowAbout()
{
    // dictionaryInUse_ is the description that ShowDictionaryInUse last read, or empty if it could
    // not be read.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About Kestrel"), AboutText(dictionaryInUse_), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutDlg"));
    box.setIconPixmap(ApplicationIcon().pixmap(64, 64));
    box.exec();
}

} // namespace app
