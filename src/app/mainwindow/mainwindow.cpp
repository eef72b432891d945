#include "app/mainwindow/mainwindow.h"

#include "app/keywords/keywordlauncher.h"
#include "app/mainwindow/columnguide.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/reactions/reactiondialogs.h"
#include "app/tools/errorlist.h"
#include "app/ui/icons.h"

#include "exfor/core/cursorcontext.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/dictionaries/dictionaryupdate.h"

#include <Qsci/qsciscintilla.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>

namespace app {

namespace {

// Reading a file, its lines and the editor's copy pass through buffers as
// large as the file; once they are freed the heap gives the pages back, or
// the process would keep them for good.
void ReleaseFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

QString FileNameOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName(); }

// Local files among dropped URLs; empty when anything else is dropped.
QStringList DroppedFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

TMainFrm::TMainFrm(const exfor::ResourcePaths& paths, exfor::Messages* messages, exfor::FileChooser* chooser)
    : paths_(paths)
    , firstStart_(!std::filesystem::exists(paths.SettingsFile))
    , settings_(exfor::LoadSettings(paths))
    , qtMessages_(this)
    , qtChooser_(this)
    , messages_(messages ? *messages : static_cast<exfor::Messages&>(qtMessages_))
    , chooser_(chooser ? *chooser : static_cast<exfor::FileChooser&>(qtChooser_))
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Kestrel"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    store_.bindSettings(&settings_);
    // The keyword lookup of the scanner is the keyword dictionary of the store,
    // looked up when the store is open, else the keywords Kestrel composes.
    ws_ = std::make_unique<exfor::Workspace>(settings_, messages_, chooser_, *this, [this](std::string_view name) {
        if (!keywordCodes_.empty())
            return keywordCodes_.count(std::string(name)) > 0;
        static const exfor::KeywordLookup builtin = exfor::BuiltinKeywordLookup();
        return builtin(name);
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("PgCntrl"));
    tabs_->setDocumentMode(true);
    guide_ = new ColumnGuide(central);
    layout->addWidget(tabs_, 1);
    layout->addWidget(guide_);
    setCentralWidget(central);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (!syncingTabs_)
            ws_->SetCurrent(index);
    });

    launcher_ = std::make_unique<KeywordLauncher>();
    RegisterReactionDialogs(*launcher_);
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateKeywordBars();
    CreateStatusBar();
    CreatePanels();
    ApplyToolBarSettings();

    // Back in front: files another program changed meanwhile are offered for reloading.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            QTimer::singleShot(0, this, &TMainFrm::CheckFilesOnDisk);
    });

    idle_ = new QTimer(this);
    idle_->setInterval(150);
    connect(idle_, &QTimer::timeout, this, &TMainFrm::UpdateCommands);
    idle_->start();
    UpdateCommands();
}

TMainFrm::~TMainFrm()
{
    if (ownCodeLists_)
        SetReactionFilesFolder({});
    delete help_;
    delete lexforHelp_;
}

exfor::Status TMainFrm::OpenDictionaries()
{
    // An update of the user's own stands before the installed dictionary.
    if (!userData_.empty() && paths_.DictionaryDatabase == paths_.ProgramFolder + exfor::kDictionaryFile)
        paths_.DictionaryDatabase = exfor::DictionaryInUse(paths_.DictionaryDatabase, userData_ + exfor::kDictionaryFile);
    if (exfor::Status r = store_.OpenStore(paths_.DictionaryDatabase); !r.ok)
        return r;
    ShowDictionaryInUse();
    // The code lists of the reaction searches come with the user's own dictionary.
    ownCodeLists_ = !userData_.empty() && paths_.DictionaryDatabase == userData_ + exfor::kDictionaryFile
        && QFileInfo::exists(QString::fromStdString(userData_ + "allSF5.txt"));
    if (ownCodeLists_)
        SetReactionFilesFolder(QString::fromStdString(userData_));
    keywordCodes_.clear();
    exfor::DictTable& keys = *store_.table("KeyTbl");
    for (int row = 0; row < keys.rowCount(); ++row)
        if (auto code = keys.value(row, "Code"))
            keywordCodes_.insert(*code);
    BuildDictionaryPanel();
    ReleaseFreedMemory();
    return {};
}

void TMainFrm::FirstActivation()
{
    // The stored size never exceeds the screen; the first start takes most of it.
    const QRect screen = (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry();
    if (firstStart_) {
        const QSize size(screen.width() * 4 / 5, screen.height() * 4 / 5);
        setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    } else {
        resize(std::clamp(settings_.MainWindowWidth, 200, screen.width()), std::clamp(settings_.MainWindowHeight, 150, screen.height()));
        move(screen.topLeft());
    }
    if (settings_.MainWindowMaximized)
        showMaximized();
    ws_->StartUp();
    UpdateCommands();
}

void TMainFrm::OpenFiles(const QStringList& files)
{
    std::vector<std::string> paths;
    for (const QString& f : files)
        paths.push_back(QDir::cleanPath(QFileInfo(f).absoluteFilePath()).toStdString());
    if (!paths.empty())
        ws_->OpenFiles(paths);
}

QAction* TMainFrm::action(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

ScintillaDocument* TMainFrm::currentDocument() const
{
    exfor::OpenDocument* d = ws_->currentDocument();
    return d ? static_cast<ScintillaDocument*>(d->Editor.get()) : nullptr;
}

QsciScintilla* TMainFrm::currentEditor() const
{
    ScintillaDocument* d = currentDocument();
    return d ? d->editor() : nullptr;
}

QString TMainFrm::entryNumber() const { return entryNumber_->text(); }

QString TMainFrm::statusPanel(int i) const { return panels_.at(static_cast<std::size_t>(i))->text(); }

bool TMainFrm::renumberBeforeOrdering() const { return renumber_->isChecked(); }

std::unique_ptr<exfor::EditorDocument> TMainFrm::createEditor()
{
    auto* editor = new QsciScintilla;
    editor->setObjectName(QStringLiteral("Editor"));
    // No lexer styles the text (findings are annotations): a document without
    // a style byte per character holds half the memory of a large file. The
    // editor takes it before anything is set on its document.
    const long styleless = editor->SendScintilla(QsciScintillaBase::SCI_CREATEDOCUMENT, 0UL,
        static_cast<long>(QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE));
    if (styleless) {
        editor->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, reinterpret_cast<void*>(styleless));
        editor->SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, reinterpret_cast<void*>(styleless));
    }
    SetUpEditor(editor, settings_.FontName, settings_.FontSize);
    auto doc = std::make_unique<ScintillaDocument>(editor);
    // The document must not die with the widget: the workspace owns it.
    doc->setParent(nullptr);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &TMainFrm::UpdateStatus);
    connect(editor, &QsciScintilla::modificationChanged, this, &TMainFrm::UpdateTitle);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this,
        [this, editor](const QPoint& at) { editorMenu()->popup(editor->mapToGlobal(at)); });
    // A double click in a BIB section edits the keyword under the caret.
    connect(editor, &QsciScintillaBase::SCN_DOUBLECLICK, this, [this](int, int line, int) {
        const exfor::OpenDocument* d = ws_->currentDocument();
        if (!d || !exfor::CursorContext(d->Subents, line + 1).InBib)
            return;
        if (QAction* edit = action(QStringLiteral("CurrentEdit")); edit && edit->isEnabled())
            edit->trigger();
    });
    // Files dropped on the text open as documents; the editor keeps text drops.
    editor->viewport()->installEventFilter(this);
    connect(doc.get(), &ScintillaDocument::lineCountChanged, this, &TMainFrm::Refresh);
    WatchForChecks(editor);
    return doc;
}

void TMainFrm::documentAdded(int index)
{
    QTimer::singleShot(0, this, &ReleaseFreedMemory);
    ScintillaDocument* doc = static_cast<ScintillaDocument*>(ws_->document(index).Editor.get());
    doc->editor()->setAccessibleName(FileNameOf(ws_->document(index).File.FileName));
    syncingTabs_ = true;
    tabs_->insertTab(index, doc->editor(), FileNameOf(ws_->document(index).File.FileName));
    syncingTabs_ = false;
}

void TMainFrm::documentRemoved(int index)
{
    errFrm_->hide();
    syncingTabs_ = true;
    QWidget* w = tabs_->widget(index);
    tabs_->removeTab(index);
    delete w;
    syncingTabs_ = false;
}

void TMainFrm::documentRenamed(int index)
{
    static_cast<ScintillaDocument*>(ws_->document(index).Editor.get())->editor()->setAccessibleName(
        FileNameOf(ws_->document(index).File.FileName));
    UpdateTitle();
    if (index == ws_->current())
        UpdatePathPanel();
}

void TMainFrm::documentSaved(int index)
{
    UpdateTitle();
    if (index == ws_->current())
        UpdatePathPanel(QStringLiteral("saved at %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

void TMainFrm::currentChanged(int index)
{
    syncingTabs_ = true;
    tabs_->setCurrentIndex(index);
    syncingTabs_ = false;
    use6780_->setChecked(true);
    ShowEntryNumber();
    if (QsciScintilla* e = currentEditor()) {
        guide_->setEditorFont(e->font());
        e->setFocus();
    }
    UpdateTitle();
    UpdatePathPanel();
    UpdateStatus();
    RebuildStructureTree();
    UpdateCommands();
}

void TMainFrm::reopenListChanged()
{
    reopenMenu_->clear();
    for (std::size_t k = 0; k < settings_.ReopenList.size(); ++k) {
        QAction* a = reopenMenu_->addAction(QString::fromStdString(settings_.ReopenList[k]));
        connect(a, &QAction::triggered, this, [this, k] { ws_->Reopen(static_cast<int>(k)); });
    }
    reopenMenu_->setEnabled(!settings_.ReopenList.empty());
}

void TMainFrm::CheckFilesOnDisk()
{
    // The questions take the focus away and give it back: one round at a time.
    if (checkingDisk_)
        return;
    checkingDisk_ = true;
    if (ws_->OfferReloads() > 0)
        UpdateTitle();
    checkingDisk_ = false;
}

// After a change of the line count: the structure is scanned again.
void TMainFrm::Refresh()
{
    ws_->Rescan(ws_->current());
    ShowEntryNumber();
    UpdatePathPanel();
    UpdateStatus();
    RebuildStructureTree();
}

// The box shows the entry number of the last scan, "00000" when the entry has none.
void TMainFrm::ShowEntryNumber()
{
    const exfor::OpenDocument* d = ws_->currentDocument();
    entryNumber_->setText(d && !d->EntryNumber.empty() ? QString::fromStdString(d->EntryNumber) : QStringLiteral("00000"));
}

// The window names the document in front and marks it when modified; so do the tabs.
void TMainFrm::UpdateTitle()
{
    // Files of one name from different folders are told apart by their folders.
    std::vector<std::string> paths;
    for (int i = 0; i < ws_->count(); ++i)
        paths.push_back(ws_->document(i).File.FileName);
    const std::vector<std::string> titles = exfor::DocumentTitles(paths);
    for (int i = 0; i < ws_->count() && i < tabs_->count(); ++i) {
        const exfor::OpenDocument& d = ws_->document(i);
        tabs_->setTabText(i, QString::fromStdString(titles[static_cast<std::size_t>(i)]) + (d.Editor->isModified() ? QStringLiteral(" *") : QString()));
        tabs_->setTabToolTip(i, QString::fromStdString(d.File.FileName));
    }
    const exfor::OpenDocument* d = ws_->currentDocument();
    if (!d) {
        setWindowTitle(QStringLiteral("Kestrel"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(QString::fromStdString(titles[static_cast<std::size_t>(ws_->current())]) + QStringLiteral("[*] - Kestrel"));
    setWindowModified(d->Editor->isModified());
}

void TMainFrm::UpdatePathPanel(const QString& note)
{
    const exfor::OpenDocument* d = ws_->currentDocument();
    const QString path = d ? QString::fromStdString(d->File.FileName) : QString();
    panels_[4]->setText(note.isEmpty() || path.isEmpty() ? path : path + QStringLiteral(" (") + note + QLatin1Char(')'));
}

void TMainFrm::UpdateStatus()
{
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!d) {
        for (QLabel* p : panels_)
            p->clear();
        return;
    }
    ScintillaDocument* doc = currentDocument();
    const int total = doc->lineCount();
    // Past the last line end the caret stands on the last line, as far as the counts go.
    const int row = std::min(doc->caretLine(), std::max(total, 1));
    panels_[0]->setText(QStringLiteral("Column: %1").arg(doc->caretColumn()));
    panels_[1]->setText(QStringLiteral("Row: %1").arg(row));
    panels_[2]->setText(QStringLiteral("Total: %1").arg(total));
    panels_[3]->setText(doc->editor()->overwriteMode() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    // The context of this move is the one the next keyword insertion uses.
    d->Context = exfor::CursorContext(d->Subents, doc->caretLine());
    panels_[5]->setText(QString::fromStdString(d->Context.StatusText));
}

void TMainFrm::Paste() { PasteText(QApplication::clipboard()->text()); }

// Every paste goes this way (menu, keys, middle button), so that every paste
// expands tabs alike.
void TMainFrm::PasteText(const QString& text)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc || text.isEmpty())
        return;
    {
        exfor::EditTransaction t(*doc);
        const int first = doc->caretLine();
        const QByteArray utf8 = text.toUtf8();
        doc->editor()->SendScintilla(QsciScintillaBase::SCI_REPLACESEL, utf8.constData());
        // The lines the paste ended: their tabs become blanks at the 11-column stops.
        exfor::ExpandTabsInLines(*doc, first, doc->caretLine() - 1);
    }
    Refresh();
}

void TMainFrm::SetUse6780Columns(bool checked)
{
    ScintillaDocument* doc = currentDocument();
    if (!checked && doc)
        exfor::CutIdentificationColumns(*doc);
}

void TMainFrm::UpdateCommands()
{
    const exfor::CommandState c = ws_->Commands(!QApplication::clipboard()->text().isEmpty());
    QsciScintilla* e = currentEditor();
    auto enable = [this](const char* name, bool on) {
        if (QAction* a = action(QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    for (const char* name : { "Close", "CloseAll", "Merge", "CurrentEdit", "EditKeyword", "FlagC", "FlagI", "HistoryA",
             "SetEntryNumber", "SetEntryDate" })
        enable(name, c.documentOpen);
    enable("SaveAs", c.saveAs);
    enable("Save", c.save);
    enable("SaveAll", c.saveAll);
    for (const char* name : { "Print", "SelectAll", "Find", "Replace", "GoToLine", "Sort", "NumerCheck", "X4Viewer", "Check", "CheckEntry",
             "UpdateCounts",
             "SpellCheck", "Order", "Chart", "Checker" })
        enable(name, c.textPresent);
    enable("Undo", e && e->isUndoAvailable());
    enable("Redo", e && e->isRedoAvailable());
    for (const char* name : { "Copy", "Cut", "Delete", "CaseFormat" })
        enable(name, e && e->hasSelectedText());
    enable("Paste", c.paste);
    enable("FindAgain", c.textPresent && !lastSearch_.isEmpty());
    for (QAction* a : showCommands_)
        a->setEnabled(c.documentOpen);
    // "ENTRY Title" has a rule of its own: only a document without an ENTRY record takes one.
    enable("EntryTitle", c.entryTitle);
    use6780_->setEnabled(c.documentOpen);
    renumber_->setEnabled(c.documentOpen);
    entryNumberAction_->setVisible(c.documentOpen);
    // The Insert key toggles overwrite without moving the caret.
    if (e)
        panels_[3]->setText(e->overwriteMode() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    reopenMenu_->setEnabled(c.reopen);
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (!ws_->Exit()) {
        event->ignore();
        return;
    }
    settings_.MainWindowMaximized = isMaximized();
    if (!isMaximized()) {
        settings_.MainWindowWidth = width();
        settings_.MainWindowHeight = height();
    }
    ws_->Shutdown();
    const exfor::Status r = exfor::SaveSettings(paths_, settings_);
    if (!r.ok)
        messages_.error(r.message);
    idle_->stop();
    if (help_)
        help_->close();
    if (lexforHelp_)
        lexforHelp_->close();
    event->accept();
}

void TMainFrm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainFrm::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, files] { OpenFiles(files); });
}

// Files dragged over an editor go to the window; text drops stay the editor's.
bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (editorDrop_ && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop))
        if (QsciScintilla* e = currentEditor(); e && watched == e->viewport() && editorDrop_(e, event))
            return true;
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        // The middle button pastes the X selection where it is pressed.
        QsciScintilla* e = currentEditor();
        if (e && watched == e->viewport()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const long pos = e->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
                static_cast<long>(at.y()));
            e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pos);
            PasteText(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
    } else if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!DroppedFiles(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (!files.isEmpty()) {
            drop->acceptProposedAction();
            // Opening shows dialogs; not from inside the drop.
            QTimer::singleShot(0, this, [this, files] { OpenFiles(files); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace app
