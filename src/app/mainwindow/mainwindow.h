#pragma once
// The main window TMainFrm: one tab and editor per open document, the menus
// and tool bars, the status bar. The documents and their commands live in the
// core's Workspace; the window shows them and hands it the user's commands.
#include "app/mainwindow/helpwindow.h"
#include "app/ui/qtfilechooser.h"
#include "app/ui/qtmessages.h"

#include "exfor/core/settings.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/mainwindow/textsearch.h"
#include "exfor/mainwindow/workspace.h"
#include "exfor/tools/checker.h"
#include "exfor/tools/codeindex.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QLabel;
class QMenu;
class QPainter;
class QPrinter;
class QTabWidget;
class QTimer;
class QToolBar;
class QsciScintilla;

namespace app {

class ColumnGuide;
class DictionaryPanel;
class KeywordLauncher;
struct KeywordDialogContext;
class ScintillaDocument;
class StructurePanel;
class TErrFrm;

// The text of the About box: the program, its version and the dictionary in use.
QString AboutText(const QString& dictionary = {});

class TMainFrm : public QMainWindow, public exfor::DocumentHost {
    Q_OBJECT
public:
    // messages and chooser default to the Qt boxes and dialogs; tests pass scripted ones.
    TMainFrm(const exfor::ResourcePaths& paths, exfor::Messages* messages = nullptr, exfor::FileChooser* chooser = nullptr);
    ~TMainFrm() override;

    // Opens the dictionary store; a failure says why.
    exfor::Status OpenDictionaries();
    // The first activation: window size, the documents of the last run.
    void FirstActivation();
    // Files named on the command line or dropped on the window.
    void OpenFiles(const QStringList& files);

    exfor::Workspace& workspace() { return *ws_; }
    exfor::Settings& settings() { return settings_; }
    exfor::TDtMd& store() { return store_; }
    const exfor::ResourcePaths& paths() const { return paths_; }
    // The user's own data folder, where an updated dictionary goes; none: updates are refused.
    void setUserDataFolder(const std::string& folder) { userData_ = folder; }
    const std::string& userDataFolder() const { return userData_; }
    // The dictionary in use, as the status bar names it ("transmission 9127 of 2022-12").
    QString dictionaryInUse() const { return dictionaryInUse_; }
    QAction* action(const QString& name) const;
    QTabWidget* tabs() const { return tabs_; }
    QsciScintilla* currentEditor() const;
    ScintillaDocument* currentDocument() const;
    QString statusPanel(int i) const;
    QString entryNumber() const;
    QToolBar* keywordBar(int i) const { return keywordBars_[static_cast<std::size_t>(i)]; }
    // The 36 buttons of the keyword bars, in the order of the Customise list.
    const std::vector<QAction*>& keywordButtons() const { return showButtons_; }
    bool renumberBeforeOrdering() const;
    HelpWindow* helpWindow() const { return help_; }
    // The error list below the editor.
    TErrFrm* errorList() const { return errFrm_; }
    // The wait before the built-in checker runs again after a change.
    QTimer* checkTimer() const { return checkTimer_; }
    QMenu* editorMenu();
    QMenu* createPopupMenu() override;
    // Drag and drop events on the current editor's text other than files
    // (dictionary codes): the handler answers true for those it takes.
    void setEditorDropHandler(std::function<bool(QsciScintilla*, QEvent*)> handler) { editorDrop_ = std::move(handler); }

    // DocumentHost
    std::unique_ptr<exfor::EditorDocument> createEditor() override;
    void documentAdded(int index) override;
    void documentRemoved(int index) override;
    void documentRenamed(int index) override;
    void documentSaved(int index) override;
    void currentChanged(int index) override;
    void reopenListChanged() override;

public slots:
    // EXFOR help at a topic of the LEXFOR pages (a page of that name when there is one).
    void ShowExforTopic(const QString& topic);
    void UpdateCommands();
    void UpdateStatus();
    void Paste();
    // Inserts text at the caret as a paste does.
    void PasteText(const QString& text);
    void SetUse6780Columns(bool checked);
    // Puts the caret at the start of line, shown in the upper third of the editor.
    void ShowDocumentLine(int line);
    // The commands behind the Find, Replace and Case Format dialogs.
    bool FindText(const QString& text, const exfor::SearchOptions& options);
    bool FindAgain();
    int ReplaceText(const QString& text, const QString& replacement, const exfor::SearchOptions& options);
    // "Replace All": every occurrence in one undo step, the count said.
    int ReplaceAll(const QString& text, const QString& replacement, const exfor::SearchOptions& options);
    void FormatSelection(exfor::CaseMode mode);
    // Prints the current document (or its selection) on printer.
    bool PrintTo(QPrinter& printer, bool selectionOnly);
    // Draws what a print job prints, one line under the other in the editor's
    // font, calling newPage when the next line would pass pageHeight. Returns
    // the number of pages.
    int PaintDocument(QPainter& painter, int pageHeight, const std::function<bool()>& newPage, bool selectionOnly);
    void ApplyEditorFont();
    void ApplyToolBarSettings();
    void ShowProgramHelp();
    void ShowExforHelp();
    // The built-in checker on the document in front, marking the editor.
    void RunLiveCheck();
    // Offers to reload the files another program changed (when the window
    // comes back to the front).
    void CheckFilesOnDisk();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateKeywordBars();
    void CreateStatusBar();
    QAction* Add(const QString& name, const QString& caption, const QKeySequence& shortcut = {},
        const QKeySequence& standard = {});
    QAction* Later(const QString& name, const QString& caption);
    void NotYetAvailable(const QString& caption);
    void Refresh();
    void EditorCommand(void (QsciScintilla::*command)(), bool refresh);
    void UpdateTitle();
    void UpdatePathPanel(const QString& note = {});
    void ShowFind(bool replace);
    void ShowGoToLine();
    void ShowCaseFormat();
    void ShowEditorOptions();
    void ShowCustomise();
    void ShowPrint();
    void ShowAbout();
    // Tools > "Update Dictionaries..." (mainwindow_dictionaries.cpp).
    void UpdateDictionaries();
    void ShowDictionaryInUse();
    void FillKeywordMenu(QMenu* menu);
    // The side panels and the dictionary browser (mainwindow_panels.cpp).
    void CreatePanels();
    void RebuildStructureTree();
    void BuildDictionaryPanel();
    void InsertCodes(const QString& codes);
    void DeleteTreeNode(int node);
    void ShowDictionaryBrowser();
    bool DropOnEditor(QsciScintilla* editor, QEvent* event);

    // The keyword dialogs (mainwindow_keywords.cpp).
    void LaunchKeyword(const std::string& keyword);
    void EditCurrent();
    KeywordDialogContext KeywordContext(const exfor::LineSource& doc, exfor::OpenDocument& d);
    // The section editors "DATA..." and "COMMON" (mainwindow_tables.cpp).
    void LaunchData();
    void LaunchCommon();

    // The external tools and the built-in checker (mainwindow_tools.cpp).
    void CreateToolActions();
    void WatchForChecks(QsciScintilla* editor);
    std::string ToolFolder() const;
    void ChooseToolFolder();
    std::optional<std::string> FileForTool();
    void RunChex();
    void RunOrder();
    void RunChecker();
    void RunX4Viewer();
    const exfor::CodeIndex* CheckerCodes();
    std::vector<exfor::Finding> CheckCurrent();
    void CheckEntry();
    void UpdateCounts();
    void SetCheckWhileTyping(bool on);
    void GoToDocumentLine(int line);
    void GoToSubentryLine(int subentry, int line);

    // Entry bookkeeping and New EXFOR File (mainwindow_bookkeeping.cpp).
    enum SubentryChoice { kEntryRecord, kFirstSubentry, kCurrentSubentry, kSelectedSubentries, kAllSubentries };
    void SetEntryNumberClicked();
    void SetEntryDateClicked();
    void ShowEntryNumber();
    void AddEntryTitle();
    std::optional<std::vector<int>> ChooseSubentries(int mode, const QString& caption);
    void FlagRecords(char flag, int mode);
    void AddHistoryCode(int mode);
    void ShowNewExforFile();
    void ShowHelpPage(const QString& page);

    exfor::ResourcePaths paths_;
    std::string userData_;
    bool firstStart_ = false; // no settings file yet
    exfor::Settings settings_;
    QtMessages qtMessages_;
    QtFileChooser qtChooser_;
    exfor::Messages& messages_;
    exfor::FileChooser& chooser_;
    exfor::TDtMd store_;
    std::unique_ptr<exfor::Workspace> ws_;

    QTabWidget* tabs_ = nullptr;
    ColumnGuide* guide_ = nullptr;
    QCheckBox* use6780_ = nullptr;
    QCheckBox* renumber_ = nullptr;
    QLineEdit* entryNumber_ = nullptr;
    QAction* entryNumberAction_ = nullptr; // the box's place on the tool bar, which shows or hides it
    QDateEdit* entryDate_ = nullptr;
    std::array<QLabel*, 6> panels_ {};
    QLabel* dictionaryLabel_ = nullptr;
    QString dictionaryInUse_;
    bool ownCodeLists_ = false; // the reaction searches read the user's data folder
    std::array<QToolBar*, 3> keywordBars_ {};
    std::map<QString, QAction*> actions_;
    std::vector<QAction*> showButtons_; // the 36 buttons of the Customise list
    std::vector<QAction*> showCommands_; // the commands behind them
    QMenu* reopenMenu_ = nullptr;
    QMenu* editorMenu_ = nullptr;
    QTimer* idle_ = nullptr;
    bool syncingTabs_ = false;
    bool checkingDisk_ = false;
    std::unique_ptr<QPrinter> printer_; // kept from Print setup to Print
    QString lastSearch_;
    exfor::SearchOptions searchOptions_;
    std::unordered_set<std::string> keywordCodes_; // dictionary 2, for the scanner
    QPointer<HelpWindow> help_;
    QPointer<HelpWindow> lexforHelp_;
    std::unique_ptr<KeywordLauncher> launcher_;
    StructurePanel* structurePanel_ = nullptr;
    DictionaryPanel* dictionaryPanel_ = nullptr;
    std::function<bool(QsciScintilla*, QEvent*)> editorDrop_;
    TErrFrm* errFrm_ = nullptr;
    QTimer* checkTimer_ = nullptr;
    std::unique_ptr<exfor::CodeIndex> codeIndex_;
    QString codeIndexStamp_; // the database file the index was read from, as it was then
};

} // namespace app
