// The main window's commands: actions, menus, tool bars and status bar.
#include "app/mainwindow/mainwindow.h"

#include "exfor/base/codepage.h"

#include "app/mainwindow/columnguide.h"
#include "app/mainwindow/editordialogs.h"
#include "app/mainwindow/scintilladocument.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <cstring>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace app {

QAction* TMainFrm::Add(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    actions_[name] = a;
    return a;
}

void TMainFrm::NotYetAvailable(const QString& caption)
{
    messages_.inform(caption.toStdString() + ": this command is not available in this version of Kestrel yet.");
}

void TMainFrm::CreateActions()
{
    exfor::Workspace& ws = *ws_;
    auto later = [this](QAction* a) {
        connect(a, &QAction::triggered, this, [this, a] { NotYetAvailable(a->text().remove(QLatin1Char('&'))); });
    };
    connect(Add("New", "Empty file"), &QAction::triggered, this, [&ws] { ws.NewEmptyFile(); });
    later(Add("NewPattern", "EXFOR file..."));
    later(Add("NewWizard", "Wizard..."));
    later(Add("NewDummy", "EXFOR Dummy..."));
    connect(Add("Open", "Open...", Qt::Key_F3), &QAction::triggered, this, [&ws] { ws.Open(); });
    connect(Add("Merge", "Merge...", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this, [&ws] { ws.Merge(); });
    connect(Add("SaveAs", "Save as..."), &QAction::triggered, this, [&ws] { ws.SaveAs(); });
    connect(Add("Save", "Save", Qt::Key_F2), &QAction::triggered, this, [&ws] { ws.Save(); });
    connect(Add("SaveAll", "Save all"), &QAction::triggered, this, [&ws] { ws.SaveAll(false); });
    connect(Add("Close", "Close"), &QAction::triggered, this, [&ws] { ws.Close(); });
    connect(Add("CloseAll", "Close All"), &QAction::triggered, this, [&ws] { ws.CloseAll(); });
    connect(Add("PrintSetup", "Print setup..."), &QAction::triggered, this, [this] {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>();
        QPageSetupDialog(printer_.get(), this).exec();
    });
    connect(Add("Print", "Print..."), &QAction::triggered, this, &TMainFrm::ShowPrint);
    connect(Add("Exit", "Exit", QKeySequence(Qt::ALT | Qt::Key_X)), &QAction::triggered, this, &QWidget::close);

    auto onEditor = [this](void (QsciScintilla::*f)()) {
        return [this, f] {
            if (QsciScintilla* e = currentEditor())
                (e->*f)();
        };
    };
    connect(Add("Undo", "Undo", QKeySequence::Undo), &QAction::triggered, this, onEditor(&QsciScintilla::undo));
    connect(Add("Redo", "Redo", QKeySequence::Redo), &QAction::triggered, this, onEditor(&QsciScintilla::redo));
    connect(Add("Cut", "Cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete)), &QAction::triggered, this, onEditor(&QsciScintilla::cut));
    connect(Add("Copy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert)), &QAction::triggered, this, onEditor(&QsciScintilla::copy));
    connect(Add("Paste", "Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert)), &QAction::triggered, this, &TMainFrm::Paste);
    connect(Add("Delete", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QAction::triggered, this, onEditor(&QsciScintilla::removeSelectedText));
    connect(Add("SelectAll", "Select All"), &QAction::triggered, this, [this] {
        if (QsciScintilla* e = currentEditor())
            e->selectAll(true);
    });
    connect(Add("Find", "Find...", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this, [this] { ShowFind(false); });
    // F3 belongs to Open; Find again has no key of its own.
    connect(Add("FindAgain", "Find again"), &QAction::triggered, this, &TMainFrm::FindAgain);
    connect(Add("Replace", "Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, this, [this] { ShowFind(true); });
    connect(Add("CaseFormat", "Case Format..."), &QAction::triggered, this, &TMainFrm::ShowCaseFormat);
    connect(Add("EditorOptions", "Editor Options..."), &QAction::triggered, this, &TMainFrm::ShowEditorOptions);
    connect(Add("Customise", "Customise..."), &QAction::triggered, this, &TMainFrm::ShowCustomise);

    later(Add("HistoryA", "Code A to HISTORY"));
    later(Add("ExforHelp", "EXFOR help"));
    later(Add("ProgramHelp", "Program Help"));
    connect(Add("About", "About..."), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("About Kestrel"),
            QStringLiteral("Kestrel\nAn editor for compilers of experimental nuclear reaction data in the EXFOR format."));
    });

    // Processing and tools.
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>> {
             { "Check", "Check..." }, { "Order", "Order..." }, { "Checker", "Checker" }, { "X4Viewer", "X4+ Viewer..." },
             { "SpellCheck", "Spell Check" }, { "Sort", "Sort..." }, { "NumerCheck", "Numer.Check" }, { "Chart", "Chart..." },
             { "EntryTitle", "ENTRY Title" }, { "CurrentEdit", "CURRENT EDIT" }, { "Dictionaries", "Dictionaries..." } })
        later(Add(QString::fromLatin1(name), QString::fromLatin1(caption)));

    // The 36 buttons of the keyword tool bars, in the order of the Customise list.
    for (const exfor::ShowButton& b : exfor::kShowButtons) {
        QAction* a = Add(QStringLiteral("Kw_") + QString::fromLatin1(b.Caption), QString::fromLatin1(b.Caption));
        later(a);
        showButtons_.push_back(a);
    }
}

void TMainFrm::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* newMenu = file->addMenu(QStringLiteral("New"));
    for (const char* n : { "New", "NewPattern", "NewWizard", "NewDummy" })
        newMenu->addAction(action(QString::fromLatin1(n)));
    file->addAction(action(QStringLiteral("Open")));
    reopenMenu_ = file->addMenu(QStringLiteral("Reopen"));
    reopenMenu_->setObjectName(QStringLiteral("ReopenMenu"));
    file->addAction(action(QStringLiteral("Merge")));
    file->addSeparator();
    for (const char* n : { "SaveAs", "Save", "SaveAll" })
        file->addAction(action(QString::fromLatin1(n)));
    file->addSeparator();
    file->addAction(action(QStringLiteral("Close")));
    file->addAction(action(QStringLiteral("CloseAll")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("PrintSetup")));
    file->addAction(action(QStringLiteral("Print")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("Exit")));

    // "-" stands for a separator.
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (n[0] == '-')
                menu->addSeparator();
            else
                menu->addAction(action(QString::fromLatin1(n)));
        }
    };
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    fill(edit, { "Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete", "-", "SelectAll", "-", "Find", "FindAgain", "Replace", "-", "CaseFormat" });

    QMenu* keywords = menuBar()->addMenu(QStringLiteral("&Keywords"));
    for (QAction* a : showButtons_)
        keywords->addAction(a);
    QMenu* processing = menuBar()->addMenu(QStringLiteral("&Processing"));
    fill(processing, { "Check", "Order", "Checker", "X4Viewer", "SpellCheck", "-", "Sort", "NumerCheck", "Chart" });
    QMenu* help = nullptr;
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(action(QStringLiteral("Dictionaries")));
    tools->addAction(action(QStringLiteral("EditorOptions")));
    tools->addAction(action(QStringLiteral("Customise")));
    QMenu* panels = tools->addMenu(QStringLiteral("Panels and Toolbars"));
    const char* barCaptions[] = { "First Line of Keywords", "Second Line of Keywords", "Third Line of Sections" };
    for (int i = 0; i < 3; ++i) {
        QAction* a = Add(QStringLiteral("Toolbar%1").arg(i + 1), QString::fromLatin1(barCaptions[i]));
        a->setCheckable(true);
        panels->addAction(a);
    }
    help = menuBar()->addMenu(QStringLiteral("&Help"));
    fill(help, { "ExforHelp", "ProgramHelp", "-", "About" });
}

// The editor's popup menu: case conversion, the symbol words and the clipboard.
QMenu* TMainFrm::EditorMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(action(QStringLiteral("CurrentEdit")));
    menu->addAction(action(QStringLiteral("CaseFormat")));
    QMenu* substitute = menu->addMenu(QStringLiteral("Substitute"));
    for (const char* word : { "degree", "alpha", "beta", "gamma", "micro", "theta", "omega", "nu-bar", "h-bar", "<=", ">=", "~" })
        connect(substitute->addAction(QString::fromLatin1(word)), &QAction::triggered, this, [this, word] {
            if (QsciScintilla* e = currentEditor()) {
                int line = 0, index = 0;
                e->getCursorPosition(&line, &index);
                e->insert(QString::fromLatin1(word));
                e->setCursorPosition(line, index + static_cast<int>(std::strlen(word)));
            }
        });
    for (const char* n : { "Copy", "Cut", "Delete", "Paste" })
        menu->addAction(action(QString::fromLatin1(n)));
    return menu;
}

void TMainFrm::CreateToolBars()
{
    auto bar = [this](const QString& name, const QString& title) {
        QToolBar* b = addToolBar(title);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    QToolBar* file = bar(QStringLiteral("FileBar"), QStringLiteral("File"));
    for (const char* n : { "New", "Open", "Save", "SaveAll", "Close" })
        file->addAction(action(QString::fromLatin1(n)));
    QToolBar* edit = bar(QStringLiteral("EditBar"), QStringLiteral("Edit"));
    for (const char* n : { "Undo", "Redo", "Cut", "Copy", "Paste", "Find", "Replace" })
        edit->addAction(action(QString::fromLatin1(n)));
    addToolBarBreak();
    QToolBar* processing = bar(QStringLiteral("ProcessingBar"), QStringLiteral("Processing"));
    for (const char* n : { "NewPattern", "NewWizard", "NewDummy", "Sort", "Chart", "Order", "Check", "Checker", "SpellCheck",
             "NumerCheck", "X4Viewer" })
        processing->addAction(action(QString::fromLatin1(n)));
    // The entry number: one letter or digit and four digits.
    entryNumber_ = new QLineEdit(processing);
    entryNumber_->setObjectName(QStringLiteral("EntryNumberEdt"));
    entryNumber_->setInputMask(QStringLiteral(">N9999;_"));
    entryNumber_->setMaximumWidth(70);
    entryNumber_->setToolTip(QStringLiteral("Entry Number"));
    processing->addWidget(entryNumber_);
    entryDate_ = new QDateEdit(QDate::currentDate(), processing);
    entryDate_->setObjectName(QStringLiteral("EntryDateEdt"));
    entryDate_->setDisplayFormat(QStringLiteral("yyyyMMdd"));
    entryDate_->setCalendarPopup(true);
    processing->addWidget(entryDate_);
    use6780_ = new QCheckBox(QStringLiteral("Use 67-80  Columns"), processing);
    use6780_->setObjectName(QStringLiteral("Use6780ChBx"));
    use6780_->setChecked(true);
    connect(use6780_, &QCheckBox::clicked, this, &TMainFrm::SetUse6780Columns);
    processing->addWidget(use6780_);

    // Three keyword bars: bibliography, experiment and reaction keywords, then sections.
    // The 36 buttons of the Customise list: 14 + 14 + 8, the third bar ending
    // with "Code A to HISTORY", which is always shown.
    const int splits[] = { 0, 14, 28, 36 };
    for (int i = 0; i < 3; ++i) {
        addToolBarBreak();
        keywordBars_[static_cast<std::size_t>(i)] = bar(QStringLiteral("KeywordBar%1").arg(i + 1), QStringLiteral("Keywords %1").arg(i + 1));
        for (int k = splits[i]; k < splits[i + 1]; ++k)
            keywordBars_[static_cast<std::size_t>(i)]->addAction(showButtons_[static_cast<std::size_t>(k)]);
        if (i == 2)
            keywordBars_[2]->addAction(action(QStringLiteral("HistoryA")));
        QAction* toggle = action(QStringLiteral("Toolbar%1").arg(i + 1));
        connect(toggle, &QAction::toggled, this, [this, i](bool on) {
            keywordBars_[static_cast<std::size_t>(i)]->setVisible(on);
            settings_.Toolbars[static_cast<std::size_t>(i)] = on;
        });
    }
}

void TMainFrm::ApplyToolBarSettings()
{
    for (int i = 0; i < 3; ++i) {
        const bool on = settings_.Toolbars[static_cast<std::size_t>(i)];
        action(QStringLiteral("Toolbar%1").arg(i + 1))->setChecked(on);
        keywordBars_[static_cast<std::size_t>(i)]->setVisible(on);
    }
    for (std::size_t k = 0; k < showButtons_.size(); ++k)
        showButtons_[k]->setVisible(settings_.ShowButtons[k]);
}

void TMainFrm::CreateStatusBar()
{
    const int widths[] = { 90, 80, 90, 70, 300, 0 };
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (widths[i] > 0)
            panels_[i]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panels_[i], i == 5 ? 1 : 0);
    }
}

} // namespace app

namespace app {

void TMainFrm::ShowFind(bool replace)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    // The selection, if any, is the text to look for.
    if (doc->editor()->hasSelectedText())
        lastSearch_ = doc->editor()->selectedText();
    FindDialog dialog(lastSearch_, searchOptions_, replace, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (replace)
        ReplaceText(dialog.text(), dialog.replacement(), dialog.options());
    else
        FindText(dialog.text(), dialog.options());
}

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
    const int n = exfor::ReplaceInDocument(*doc, messages_, exfor::Utf8ToCp1251(text.toStdString()),
        exfor::Utf8ToCp1251(replacement.toStdString()), options);
    Refresh();
    return n;
}

void TMainFrm::ShowCaseFormat()
{
    CaseFormatDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && dialog.choice() >= 0)
        FormatSelection(static_cast<exfor::CaseMode>(dialog.choice()));
}

void TMainFrm::FormatSelection(exfor::CaseMode mode)
{
    QsciScintilla* e = currentEditor();
    if (!e || !e->hasSelectedText())
        return;
    const std::string text = exfor::Utf8ToCp1251(e->selectedText().toStdString());
    e->replaceSelectedText(QString::fromStdString(exfor::Cp1251ToUtf8(exfor::FormatCase(text, mode))));
}

void TMainFrm::ShowEditorOptions()
{
    EditorOptionsDialog dialog(settings_, this);
    dialog.exec();
    dialog.apply(settings_);
    ApplyEditorFont();
}

void TMainFrm::ApplyEditorFont()
{
    for (int i = 0; i < ws_->count(); ++i) {
        auto* doc = static_cast<ScintillaDocument*>(ws_->document(i).Editor.get());
        SetUpEditor(doc->editor(), settings_.FontName, settings_.FontSize);
    }
    if (QsciScintilla* e = currentEditor())
        guide_->setEditorFont(e->font());
}

void TMainFrm::ShowCustomise()
{
    CustomiseDialog dialog(settings_.ShowButtons, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings_.ShowButtons = dialog.shown();
    ApplyToolBarSettings();
}

void TMainFrm::ShowPrint()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPrinter& printer = *printer_;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, doc->hasSelection());
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer, dialog.printRange() == QAbstractPrintDialog::Selection);
}

bool TMainFrm::PrintTo(QPrinter& printer, bool selectionOnly)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return false;
    std::optional<exfor::PrintSelection> selection;
    if (selectionOnly && doc->hasSelection()) {
        int l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        doc->editor()->getSelection(&l1, &c1, &l2, &c2);
        selection = exfor::PrintSelection { l1 + 1, c1 + 1, l2 + 1, c2 + 1 };
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(doc->editor()->font());
    const QFontMetrics fm(painter.font(), &printer);
    const int lineHeight = fm.lineSpacing();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = fm.ascent();
    for (const std::string& line : exfor::PrintLines(*doc, selection)) {
        if (y > pageHeight) {
            printer.newPage();
            y = fm.ascent();
        }
        painter.drawText(0, y, QString::fromStdString(exfor::Cp1251ToUtf8(line)));
        y += lineHeight;
    }
    return painter.end();
}

} // namespace app
