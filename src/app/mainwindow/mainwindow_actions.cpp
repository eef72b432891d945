// The main window's commands: actions, menus, tool bars and status bar.
#include "app/keywords/keywordcommands.h"
#include "app/keywords/keywordlauncher.h"
#include "app/mainwindow/columnguide.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/ui/icons.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cstring>

namespace app {

namespace {

// The action behind each of the 36 buttons of the Customise list, in its order.
constexpr std::array<const char*, exfor::kShowButtonCount> kShowButtonActions = {
    "Kw_TITLE", "Kw_AUTHOR", "Kw_INSTITUTE", "Kw_REFERENCE", "Kw_FACILITY", "Kw_INC-SOURCE", "Kw_DETECTOR",
    "Kw_SAMPLE", "Kw_METHOD", "Kw_ANALYSIS", "Kw_ERR-ANALYS", "Kw_REACTION", "CurrentEdit", "EntryTitle",
    "Kw_DECAY-DATA", "Kw_HALF-LIFE", "Kw_PART-DET", "Kw_RAD-DET", "Kw_ADD-RES", "Kw_MONITOR", "Kw_MONIT-REF",
    "Kw_REL-REF", "Kw_COMMENT", "Kw_CRITIQUE", "Kw_CORRECTION", "Kw_FLAG", "Kw_HISTORY", "Kw_STATUS",
    "Subentry001", "Subentry001Wizard", "Subentry", "SubentryWizard", "Common", "Data", "FlagC", "FlagI",
};

// First button of each keyword bar in that list; the third ends with "Code A to HISTORY".
constexpr int kBarStarts[] = { 0, 14, 28, exfor::kShowButtonCount };

// The text-only bars hold many buttons: keep them narrow enough for a laptop screen.
constexpr const char* kCompactButtons = "QToolButton { padding: 1px 3px; margin: 0px; }";

} // namespace

const char* const kKeywordBarTitles[] = { "First Line of Keywords", "Second Line of Keywords", "Third Line of Sections" };

// Creates a window-owned action and registers it under name in actions_, where action() finds it.
// Adding a name a second time points the map at the new action; the old one stays a child of the
// window. With both key sequences empty, the action gets no shortcut.
QAction* TMainFrm::Add(const QString& name, const QString& caption, const QKeySequence& shortcut, const QKeySequence& standard)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    // The program's own key first (the one menus show), then the desktop's usual one.
    QList<QKeySequence> keys;
    // The own key goes first so that menus show it. For example, Save gets F2 and then Ctrl+S.
    if (!shortcut.isEmpty())
        keys << shortcut;
    if (!standard.isEmpty())
        keys << standard;
    a->setShortcuts(keys);
    actions_[name] = a;
    return a;
}

// A placeholder command whose only effect is the "not available" message.
QAction* TMainFrm::Later(const QString& name, const QString& caption)
{
    QAction* a = Add(name, caption);
    // The ampersands of mnemonics are stripped, so a caption such as "&Sort..." is reported as
    // "Sort...".
    connect(a, &QAction::triggered, this, [this, a] { NotYetAvailable(a->text().remove(QLatin1Char('&'))); });
    return a;
}

void TMainFrm::NotYetAvailable(const QString& caption)
{
    messages_.inform(caption.toStdString() + ": this command is not available in this version of Kestrel yet.");
}

// Does nothing when no document is open. refresh is true for commands that may change the text;
// Copy passes false because it leaves the text as it is.
void TMainFrm::EditorCommand(void (QsciScintilla::*command)(), bool refresh)
{
    QsciScintilla* e = currentEditor();
    if (!e)
        return;
    (e->*command)();
    if (refresh)
        Refresh();
}

// Must run before CreateMenus, CreateToolBars and CreateKeywordBars, which find every action by
// name through action(). The file lambdas hold a reference to the Workspace object ws_ points at
// now, so ws_ must already be set and must keep that object for as long as the actions can fire.
void TMainFrm::CreateActions()
{
    exfor::Workspace& ws = *ws_;
    // action(name) must already exist when this runs, so the icon table below is applied only
    // after all those actions are added.
    auto icon = [this](const char* name, const char* theme) { action(QString::fromLatin1(name))->setIcon(StandardIcon(QString::fromLatin1(theme))); };

    // Ctrl+N goes in the standard slot, so the action has no own key and the menu shows Ctrl+N.
    connect(Add("New", "Empty file", {}, QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this, [&ws] { ws.NewEmptyFile(); });
    connect(Add("NewPattern", "EXFOR file..."), &QAction::triggered, this, &TMainFrm::ShowNewExforFile);
    action(QStringLiteral("NewPattern"))->setIconText(QStringLiteral("EXFOR file"));
    Later("NewWizard", "Wizard...")->setIconText(QStringLiteral("Wizard"));
    Later("NewDummy", "EXFOR Dummy...")->setIconText(QStringLiteral("Dummy"));
    // F3 is Open's own key, so Find again cannot use it.
    connect(Add("Open", "Open...", Qt::Key_F3), &QAction::triggered, this, [&ws] { ws.Open(); });
    connect(Add("Merge", "Merge...", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this, [&ws] { ws.Merge(); });
    connect(Add("SaveAs", "Save as...", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)), &QAction::triggered, this, [&ws] { ws.SaveAs(); });
    connect(Add("Save", "Save", Qt::Key_F2, QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this, [&ws] { ws.Save(); });
    connect(Add("SaveAll", "Save all"), &QAction::triggered, this, [&ws] { ws.SaveAll(false); });
    connect(Add("Close", "Close", {}, QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this, [&ws] { ws.Close(); });
    connect(Add("CloseAll", "Close All"), &QAction::triggered, this, [&ws] { ws.CloseAll(); });
    // The printer is created on the first Print setup and kept in printer_, so a later Print uses
    // the page settings chosen here.
    connect(Add("PrintSetup", "Print setup..."), &QAction::triggered, this, [this] {
        if (!printer_)
            printer_ = std::make_unique<QPrinter>();
        QPageSetupDialog(printer_.get(), this).exec();
    });
    connect(Add("Print", "Print...", {}, QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this, &TMainFrm::ShowPrint);
    // Exit goes through QWidget::close, so closeEvent runs just as it does when the window's close
    // button is used.
    connect(Add("Exit", "Exit", QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this, &QWidget::close);

    connect(Add("Undo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered, this, [this] { EditorCommand(&QsciScintilla::undo, true); });
    // The action list calls Undo "Cancel"; the menu shows "Undo".
    action(QStringLiteral("Undo"))->setToolTip(QStringLiteral("Cancel"));
    connect(Add("Redo", "Redo"), &QAction::triggered, this, [this] { EditorCommand(&QsciScintilla::redo, true); });
    connect(Add("Cut", "Cut", QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
        [this] { EditorCommand(&QsciScintilla::cut, true); });
    connect(Add("Copy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
        [this] { EditorCommand(&QsciScintilla::copy, false); });
    connect(Add("Paste", "Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, this,
        &TMainFrm::Paste);
    connect(Add("Delete", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QAction::triggered, this,
        [this] { EditorCommand(&QsciScintilla::removeSelectedText, true); });
    // Focus goes back to the editor so the selection shows and the next keys reach the text.
    connect(Add("SelectAll", "Select All", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this, [this] {
        if (QsciScintilla* e = currentEditor()) {
            e->selectAll(true);
            e->setFocus();
        }
    });
    connect(Add("Find", "Find...", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this, [this] { ShowFind(false); });
    // F3 belongs to Open; Find again takes the desktop's other key.
    connect(Add("FindAgain", "Find again", {}, QKeySequence(Qt::CTRL | Qt::Key_G)), &QAction::triggered, this, &TMainFrm::FindAgain);
    connect(Add("Replace", "Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, this, [this] { ShowFind(true); });
    // Ctrl+G is Find again's: Go to Line takes Ctrl+L.
    connect(Add("GoToLine", "Go to Line...", QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered, this, &TMainFrm::ShowGoToLine);
    connect(Add("CaseFormat", "Case Format..."), &QAction::triggered, this, &TMainFrm::ShowCaseFormat);
    connect(Add("EditorOptions", "Editor Options..."), &QAction::triggered, this, &TMainFrm::ShowEditorOptions);
    connect(Add("Customise", "Customise..."), &QAction::triggered, this, &TMainFrm::ShowCustomise);

    connect(Add("ExforHelp", "EXFOR help"), &QAction::triggered, this, &TMainFrm::ShowExforHelp);
    connect(Add("ProgramHelp", "Program Help", {}, QKeySequence(Qt::Key_F1)), &QAction::triggered, this, &TMainFrm::ShowProgramHelp);
    connect(Add("About", "About..."), &QAction::triggered, this, &TMainFrm::ShowAbout);
    connect(Add("UpdateDictionaries", "Update Dictionaries..."), &QAction::triggered, this, &TMainFrm::UpdateDictionaries);

    // Theme icons for the common commands. Every name here has been added above.
    for (const auto& [name, theme] : std::initializer_list<std::pair<const char*, const char*>> {
             { "New", "document-new" }, { "Open", "document-open" }, { "Save", "document-save" },
             { "SaveAll", "document-save-all" }, { "Close", "document-close" }, { "Print", "document-print" },
             { "Exit", "application-exit" }, { "Undo", "edit-undo" }, { "Redo", "edit-redo" }, { "Cut", "edit-cut" },
             { "Copy", "edit-copy" }, { "Paste", "edit-paste" }, { "Find", "edit-find" },
             { "Replace", "edit-find-replace" }, { "ProgramHelp", "help-contents" }, { "About", "help-about" } })
        icon(name, theme);

    // Processing and tools; the tool bar shows the short captions.
    CreateToolActions();
    // Placeholders for processing commands. The third field is the short caption the text-only
    // Processing bar shows, for example "Num.Check" for "Numer.Check".
    for (const auto& [name, caption, shortCaption] : std::initializer_list<std::tuple<const char*, const char*, const char*>> {
             { "SpellCheck", "Spell Check", "Spell Check" },
             { "Sort", "Sort...", "Sort" }, { "NumerCheck", "Numer.Check", "Num.Check" }, { "Chart", "Chart...", "Chart" } })
        Later(QString::fromLatin1(name), QString::fromLatin1(caption))->setIconText(QString::fromLatin1(shortCaption));

    // The keyword and section commands.
    for (const KeywordCommand& k : kKeywordCommands) {
        // Entries without a keyword are sections. Only Data and Common have editors; every other
        // section becomes a placeholder.
        if (!k.Keyword) {
            const std::string_view name(k.Name);
            if (name == "Data" || name == "Common")
                connect(Add(QString::fromLatin1(k.Name), QString::fromLatin1(k.Caption)), &QAction::triggered, this,
                    name == "Data" ? &TMainFrm::LaunchData : &TMainFrm::LaunchCommon);
            else
                Later(QString::fromLatin1(k.Name), QString::fromLatin1(k.Caption));
            continue;
        }
        // Whether the keyword has a dialog is asked when the command fires, not now, so launcher_
        // must be set before any keyword action can be triggered. The keyword text is copied into
        // the lambda as a std::string.
        QAction* a = Add(QString::fromLatin1(k.Name), QString::fromLatin1(k.Caption));
        connect(a, &QAction::triggered, this, [this, a, keyword = std::string(k.Keyword)] {
            if (launcher_->has(keyword))
                LaunchKeyword(keyword);
            else
                NotYetAvailable(a->text());
        });
    }
    // One command edits whatever keyword the caret is on; EditCurrent works out which one.
    QAction* edit = Add(QStringLiteral("CurrentEdit"), QStringLiteral("CURRENT EDIT"));
    connect(edit, &QAction::triggered, this, &TMainFrm::EditCurrent);
    edit->setToolTip(QStringLiteral("Edit information for current KEYWORD"));
    // The editor's popup names the same command "EDIT...".
    connect(Add("EditKeyword", "EDIT..."), &QAction::triggered, edit, &QAction::trigger);
    connect(Add("EntryTitle", "ENTRY Title"), &QAction::triggered, this, &TMainFrm::AddEntryTitle);
    action(QStringLiteral("EntryTitle"))->setToolTip(QStringLiteral("Add ENTRY and ENDENTRY to File"));
    // The drop-down buttons: each item names the records it works on.
    auto dropDown = [this](QAction* owner, std::initializer_list<std::pair<const char*, int>> items, auto handler) {
        auto* menu = new QMenu(this);
        for (const auto& [caption, mode] : items)
            connect(menu->addAction(QString::fromLatin1(caption)), &QAction::triggered, this, [handler, mode = mode] { handler(mode); });
        owner->setMenu(menu);
    };
    // Flag C offers all five record choices, including the ENTRY record itself.
    dropDown(Add("FlagC", "Alteration Flag C"),
        { { "Entry Row", kEntryRecord }, { "SUBENT001 Row", kFirstSubentry }, { "Current SUBENT Row", kCurrentSubentry },
            { "Selected SUBENT Rows", kSelectedSubentries }, { "All SUBENTRIES", kAllSubentries } },
        [this](int mode) { FlagRecords('C', mode); });
    dropDown(Add("FlagI", "Alteration Flag I"), { { "Current SUBENT Row", kCurrentSubentry }, { "Selected SUBENT Row", kSelectedSubentries } },
        [this](int mode) { FlagRecords('I', mode); });
    // HISTORY code A has four choices and none for the ENTRY record.
    dropDown(Add("HistoryA", "Code A to HISTORY"),
        { { "SUBENT001", kFirstSubentry }, { "Current SUBENT", kCurrentSubentry }, { "Selected SUBENT", kSelectedSubentries },
            { "All SUBENTRIES", kAllSubentries } },
        [this](int mode) { AddHistoryCode(mode); });
    // Both Set buttons share the caption "Set"; only their tooltips tell them apart.
    connect(Add("SetEntryNumber", "Set"), &QAction::triggered, this, &TMainFrm::SetEntryNumberClicked);
    action(QStringLiteral("SetEntryNumber"))->setToolTip(QStringLiteral("Set the entry number"));
    connect(Add("SetEntryDate", "Set"), &QAction::triggered, this, &TMainFrm::SetEntryDateClicked);
    action(QStringLiteral("SetEntryDate"))->setToolTip(QStringLiteral("Set the entry date"));

    // The 36 buttons of the keyword bars, with the Customise captions. Each is
    // an action of its own that runs its command: hiding a button must not
    // hide (and so disable) the command in the menus.
    for (std::size_t i = 0; i < kShowButtonActions.size(); ++i) {
        // Each name in kShowButtonActions must have been added above, because command is used
        // without a check.
        QAction* command = action(QString::fromLatin1(kShowButtonActions[i]));
        // Text, tooltip, menu and enabled state are copied once, now. Afterwards only the enabled
        // state follows the command, through enabledChanged. The button's position in showButtons_
        // matches kShowButtons and settings_.ShowButtons.
        auto* button = new QAction(command->text(), this);
        button->setObjectName(QStringLiteral("Button_") + command->objectName());
        button->setIconText(QString::fromLatin1(exfor::kShowButtons[i].Caption));
        button->setToolTip(command->toolTip());
        button->setMenu(command->menu());
        button->setEnabled(command->isEnabled());
        // The button forwards to the command's trigger, so the command's handler runs once
        // whichever of the two is clicked.
        connect(button, &QAction::triggered, command, &QAction::trigger);
        connect(command, &QAction::enabledChanged, button, &QAction::setEnabled);
        showButtons_.push_back(button);
        showCommands_.push_back(command);
    }
}

// Builds one submenu per group: Bibliography, Experiment, Reaction, then Sections. Each submenu
// lists the commands of kKeywordCommands in table order. The same QAction objects appear in the
// Keywords menu and in the editor popup's INSERT menu.
void TMainFrm::FillKeywordMenu(QMenu* menu)
{
    for (KeywordGroup g : { KeywordGroup::Bibliography, KeywordGroup::Experiment, KeywordGroup::Reaction, KeywordGroup::Sections }) {
        QMenu* sub = menu->addMenu(QString::fromLatin1(GroupCaption(g)));
        for (const KeywordCommand& k : kKeywordCommands)
            if (k.Group == g)
                sub->addAction(action(QString::fromLatin1(k.Name)));
    }
}

void TMainFrm::CreateMenus()
{
    // "-" stands for a separator.
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (n[0] == '-')
                menu->addSeparator();
            else
                menu->addAction(action(QString::fromLatin1(n)));
        }
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    fill(file->addMenu(QStringLiteral("New")), { "New", "NewPattern", "NewWizard", "NewDummy" });
    file->addAction(action(QStringLiteral("Open")));
    // The Reopen submenu is kept in reopenMenu_ so its items can be rebuilt; it is empty when
    // created here.
    reopenMenu_ = file->addMenu(QStringLiteral("Reopen"));
    reopenMenu_->setObjectName(QStringLiteral("ReopenMenu"));
    fill(file, { "Merge", "-", "SaveAs", "Save", "SaveAll", "-", "Close", "CloseAll", "-", "PrintSetup", "Print", "-", "Exit" });

    fill(menuBar()->addMenu(QStringLiteral("&Edit")),
        { "Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete", "-", "SelectAll", "-", "Find", "FindAgain", "Replace", "GoToLine", "-", "CaseFormat" });

    QMenu* keywords = menuBar()->addMenu(QStringLiteral("&Keywords"));
    FillKeywordMenu(keywords);
    fill(keywords, { "-", "CurrentEdit", "EntryTitle", "FlagC", "FlagI", "HistoryA" });

    // The Processing menu names actions from CreateToolActions as well as the placeholders.
    fill(menuBar()->addMenu(QStringLiteral("&Processing")),
        { "Check", "CheckEntry", "CheckWhileTyping", "UpdateCounts", "Order", "Checker", "X4Viewer", "SpellCheck", "-", "Sort", "NumerCheck", "Chart" });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    fill(tools, { "EditorOptions", "Customise", "ToolFolder", "-", "UpdateDictionaries" });
    QMenu* panels = tools->addMenu(QStringLiteral("Panels and Toolbars"));
    // The three bar toggles are created here rather than in CreateActions. CreateKeywordBars and
    // createPopupMenu look them up, so they must run after CreateMenus.
    for (int i = 0; i < 3; ++i) {
        QAction* a = Add(QStringLiteral("Toolbar%1").arg(i + 1), QString::fromLatin1(kKeywordBarTitles[i]));
        a->setCheckable(true);
        panels->addAction(a);
    }
    fill(menuBar()->addMenu(QStringLiteral("&Help")), { "ExforHelp", "ProgramHelp", "-", "About" });
}

// The editor's popup: the keyword under the caret, keyword insertion, case
// conversion, the symbol words and the clipboard.
QMenu* TMainFrm::editorMenu()
{
    // The popup is built on the first call and reused after that; the window owns it.
    if (editorMenu_)
        return editorMenu_;
    editorMenu_ = new QMenu(this);
    editorMenu_->setObjectName(QStringLiteral("EditorPopup"));
    editorMenu_->addAction(action(QStringLiteral("EditKeyword")));
    FillKeywordMenu(editorMenu_->addMenu(QStringLiteral("INSERT")));
    editorMenu_->addAction(action(QStringLiteral("CaseFormat")));
    QMenu* substitute = editorMenu_->addMenu(QStringLiteral("Substitute"));
    // Each substitute word is inserted at the caret, and the caret is moved to just after it.
    for (const char* word : exfor::kSubstituteWords)
        connect(substitute->addAction(QString::fromLatin1(word)), &QAction::triggered, this, [this, word] {
            if (QsciScintilla* e = currentEditor()) {
                int line = 0, index = 0;
                // Inserting the text does not move the caret, so the caret is placed after the
                // word on the same line. For example, from index 10 a five-letter word leaves the
                // caret at index 15.
                e->getCursorPosition(&line, &index);
                e->insert(QString::fromLatin1(word));
                e->setCursorPosition(line, index + static_cast<int>(std::strlen(word)));
            }
        });
    // The clipboard commands come last, in the order Copy, Cut, Delete, Paste.
    for (const char* n : { "Copy", "Cut", "Delete", "Paste" })
        editorMenu_->addAction(action(QString::fromLatin1(n)));
    return editorMenu_;
}

void TMainFrm::CreateToolBars()
{
    // Adds a tool bar with an object name and the named actions, and returns it so widgets can be
    // added. QMainWindow needs the object name to tell bars apart when it saves its state.
    auto bar = [this](const QString& name, const QString& title, std::initializer_list<const char*> actions) {
        QToolBar* b = addToolBar(title);
        b->setObjectName(name);
        for (const char* n : actions)
            b->addAction(action(QString::fromLatin1(n)));
        return b;
    };
    bar(QStringLiteral("FileBar"), QStringLiteral("File"), { "New", "Open", "Save", "SaveAll", "Close", "Print" });
    bar(QStringLiteral("EditBar"), QStringLiteral("Edit"), { "Undo", "Redo", "Cut", "Copy", "Paste", "Find", "Replace" });
    bar(QStringLiteral("HelpBar"), QStringLiteral("Help"), { "ProgramHelp", "About" });
    bar(QStringLiteral("ExitBar"), QStringLiteral("Exit"), { "Exit" });
    // The two check boxes of the text in front, on the first row where there is room.
    QToolBar* columns = bar(QStringLiteral("ColumnsBar"), QStringLiteral("Columns"), {});
    use6780_ = new QCheckBox(QStringLiteral("Use 67-80  Columns"), columns);
    use6780_->setObjectName(QStringLiteral("Use6780ChBx"));
    // Checked by default. It is connected to clicked, not toggled, so setting the box from code
    // does not call SetUse6780Columns.
    use6780_->setChecked(true);
    connect(use6780_, &QCheckBox::clicked, this, &TMainFrm::SetUse6780Columns);
    columns->addWidget(use6780_);
    // This box has no signal connected; renumberBeforeOrdering reads it when needed.
    renumber_ = new QCheckBox(QStringLiteral("Renumber Subentries before Ordering"), columns);
    renumber_->setObjectName(QStringLiteral("RenumberChBx"));
    columns->addWidget(renumber_);
    // The break starts the text-only Processing bar on a new row.
    addToolBarBreak();
    QToolBar* processing = bar(QStringLiteral("ProcessingBar"), QStringLiteral("Processing"),
        { "NewPattern", "NewWizard", "NewDummy", "Sort", "Chart", "Order", "Check", "CheckEntry", "Checker", "SpellCheck", "NumerCheck",
            "X4Viewer" });
    processing->setToolButtonStyle(Qt::ToolButtonTextOnly);
    processing->setStyleSheet(QString::fromLatin1(kCompactButtons));
    // The entry number: one letter or digit and four digits.
    entryNumber_ = new QLineEdit(processing);
    entryNumber_->setObjectName(QStringLiteral("EntryNumberEdt"));
    // ">" turns input to upper case, "N" requires a letter or digit, and "9999" requires four
    // digits. For example, typing a1234 shows A1234, and empty places show "_".
    entryNumber_->setInputMask(QStringLiteral(">N9999;_"));
    // The box is as wide as the text "W99999" plus 12 pixels of margin.
    entryNumber_->setFixedWidth(entryNumber_->fontMetrics().horizontalAdvance(QStringLiteral("W99999")) + 12);
    entryNumber_->setToolTip(QStringLiteral("Entry Number"));
    entryNumber_->setAccessibleName(QStringLiteral("Entry Number"));
    // addWidget returns the action that stands for the box on the bar; hiding that action hides
    // the box.
    entryNumberAction_ = processing->addWidget(entryNumber_);
    processing->addAction(action(QStringLiteral("SetEntryNumber")));
    // Starts at today's date and shows it as eight digits: year, month, day.
    entryDate_ = new QDateEdit(QDate::currentDate(), processing);
    entryDate_->setObjectName(QStringLiteral("EntryDateEdt"));
    entryDate_->setDisplayFormat(QStringLiteral("yyyyMMdd"));
    entryDate_->setCalendarPopup(true);
    entryDate_->setToolTip(QStringLiteral("Entry Date"));
    entryDate_->setAccessibleName(QStringLiteral("Entry Date"));
    processing->addWidget(entryDate_);
    processing->addAction(action(QStringLiteral("SetEntryDate")));
}

// Needs showButtons_ from CreateActions and the Toolbar actions from CreateMenus. Each bar starts
// on a row of its own.
void TMainFrm::CreateKeywordBars()
{
    for (int i = 0; i < 3; ++i) {
        addToolBarBreak();
        QToolBar* b = addToolBar(QString::fromLatin1(kKeywordBarTitles[i]));
        b->setObjectName(QStringLiteral("KeywordBar%1").arg(i + 1));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setStyleSheet(QString::fromLatin1(kCompactButtons));
        keywordBars_[static_cast<std::size_t>(i)] = b;
        // Bar 0 gets buttons 0 to 13, bar 1 gets 14 to 27, and bar 2 gets 28 to 35, followed by
        // Code A to HISTORY.
        for (int k = kBarStarts[i]; k < kBarStarts[i + 1]; ++k)
            b->addAction(showButtons_[static_cast<std::size_t>(k)]);
        if (i == 2)
            b->addAction(action(QStringLiteral("HistoryA")));
        // A button whose action has a menu opens that menu on a single click. This must come after
        // addAction, because widgetForAction has no button before then.
        for (QAction* a : b->actions())
            if (a->menu())
                if (auto* button = qobject_cast<QToolButton*>(b->widgetForAction(a)))
                    button->setPopupMode(QToolButton::InstantPopup);
        QAction* toggle = action(QStringLiteral("Toolbar%1").arg(i + 1));
        // Showing or hiding a bar from the menu is also recorded in settings_.Toolbars.
        connect(toggle, &QAction::toggled, this, [this, i](bool on) {
            keywordBars_[static_cast<std::size_t>(i)]->setVisible(on);
            settings_.Toolbars[static_cast<std::size_t>(i)] = on;
        });
    }
}

// The tool bar area's own popup: the keyword bars, kept in step with the settings.
QMenu* TMainFrm::createPopupMenu()
{
    // Builds a new menu on each call, which the caller owns. It shares the Toolbar actions with
    // the Tools menu, so their check marks always agree.
    auto* menu = new QMenu(this);
    for (int i = 0; i < 3; ++i)
        menu->addAction(action(QStringLiteral("Toolbar%1").arg(i + 1)));
    return menu;
}

void TMainFrm::ApplyToolBarSettings()
{
    for (int i = 0; i < 3; ++i) {
        // setChecked sends toggled only when the state changes. That handler writes the same value
        // back to the settings. The explicit setVisible covers the case where the check state is
        // already right.
        const bool on = settings_.Toolbars[static_cast<std::size_t>(i)];
        action(QStringLiteral("Toolbar%1").arg(i + 1))->setChecked(on);
        keywordBars_[static_cast<std::size_t>(i)]->setVisible(on);
    }
    // settings_.ShowButtons must have at least as many entries as showButtons_ (36).
    for (std::size_t k = 0; k < showButtons_.size(); ++k)
        showButtons_[k]->setVisible(settings_.ShowButtons[k]);
}

void TMainFrm::CreateStatusBar()
{
    // A width of 0 means no minimum. The six widths and names line up with the six entries of
    // panels_.
    const int widths[] = { 90, 80, 90, 70, 300, 0 };
    const char* names[] = { "Column", "Row", "Total", "Insert or Overwrite", "File", "EXFOR context" };
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setAccessibleName(QString::fromLatin1(names[i]));
        if (widths[i] > 0)
            panels_[i]->setMinimumWidth(widths[i]);
        // Only the last panel, the EXFOR context, stretches to take the rest of the bar.
        statusBar()->addWidget(panels_[i], i == 5 ? 1 : 0);
    }
    dictionaryLabel_ = new QLabel(this);
    dictionaryLabel_->setObjectName(QStringLiteral("DictionaryInUse"));
    dictionaryLabel_->setAccessibleName(QStringLiteral("Dictionary in use"));
    // The dictionary in use sits at the right as a permanent widget, so temporary status messages
    // do not cover it.
    statusBar()->addPermanentWidget(dictionaryLabel_);
}

} // namespace app
