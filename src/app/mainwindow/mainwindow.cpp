#include "app/mainwindow/mainwindow.h"

#include "app/mainwindow/columnguide.h"
#include "app/mainwindow/scintilladocument.h"

#include "exfor/core/cursorcontext.h"
#include "exfor/core/recordlines.h"
#include "exfor/core/records.h"
#include "exfor/mainwindow/workspace.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace app {

TMainFrm::TMainFrm(const exfor::ResourcePaths& paths, exfor::Messages* messages, exfor::FileChooser* chooser)
    : paths_(paths)
    , settings_(exfor::LoadSettings(paths))
    , qtMessages_(this)
    , qtChooser_(this)
    , messages_(messages ? *messages : static_cast<exfor::Messages&>(qtMessages_))
    , chooser_(chooser ? *chooser : static_cast<exfor::FileChooser&>(qtChooser_))
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Kestrel"));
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

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    ApplyToolBarSettings();

    idle_ = new QTimer(this);
    idle_->setInterval(150);
    connect(idle_, &QTimer::timeout, this, &TMainFrm::UpdateCommands);
    idle_->start();
    UpdateCommands();
}

TMainFrm::~TMainFrm() = default;

exfor::Status TMainFrm::OpenDictionaries()
{
    if (exfor::Status r = store_.OpenStore(paths_.DictionaryDatabase); !r.ok)
        return r;
    keywordCodes_.clear();
    exfor::DictTable& keys = *store_.table("KeyTbl");
    for (int row = 0; row < keys.rowCount(); ++row)
        if (auto code = keys.value(row, "Code"))
            keywordCodes_.insert(*code);
    return {};
}

void TMainFrm::FirstActivation()
{
    if (settings_.MainWindowMaximized) {
        showMaximized();
    } else {
        resize(settings_.MainWindowWidth, settings_.MainWindowHeight);
        move(0, 0);
    }
    ws_->StartUp();
    UpdateCommands();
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

std::unique_ptr<exfor::EditorDocument> TMainFrm::createEditor()
{
    auto* editor = new QsciScintilla;
    editor->setObjectName(QStringLiteral("Editor"));
    SetUpEditor(editor, settings_.FontName, settings_.FontSize);
    auto doc = std::make_unique<ScintillaDocument>(editor);
    // The document must not die with the widget: the workspace owns it.
    doc->setParent(nullptr);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &TMainFrm::UpdateStatus);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
        if (!editorMenu_)
            editorMenu_ = EditorMenu();
        editorMenu_->popup(editor->mapToGlobal(at));
    });
    connect(doc.get(), &ScintillaDocument::lineCountChanged, this, &TMainFrm::Refresh);
    return doc;
}

void TMainFrm::documentAdded(int index)
{
    ScintillaDocument* doc = static_cast<ScintillaDocument*>(ws_->document(index).Editor.get());
    syncingTabs_ = true;
    tabs_->insertTab(index, doc->editor(), QFileInfo(QString::fromStdString(ws_->document(index).File.FileName)).fileName());
    syncingTabs_ = false;
}

void TMainFrm::documentRemoved(int index)
{
    syncingTabs_ = true;
    QWidget* w = tabs_->widget(index);
    tabs_->removeTab(index);
    delete w;
    syncingTabs_ = false;
}

void TMainFrm::documentRenamed(int index)
{
    tabs_->setTabText(index, QFileInfo(QString::fromStdString(ws_->document(index).File.FileName)).fileName());
}

void TMainFrm::currentChanged(int index)
{
    syncingTabs_ = true;
    tabs_->setCurrentIndex(index);
    syncingTabs_ = false;
    use6780_->setChecked(true);
    // The entry number of the document in front: its ENTRY record, "00000" without one.
    QString entry = QStringLiteral("00000");
    if (ScintillaDocument* doc = currentDocument())
        if (const int line = exfor::EntryRecordLine(*doc))
            entry = QString::fromStdString(exfor::EntryNumberOf(doc->line(line)));
    entryNumber_->setText(entry);
    if (QsciScintilla* e = currentEditor()) {
        guide_->setEditorFont(e->font());
        e->setFocus();
    }
    UpdateStatus();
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

// After a change of the line count: the structure is scanned again.
void TMainFrm::Refresh()
{
    ws_->Rescan(ws_->current());
    UpdateStatus();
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
    const int row = doc->caretLine();
    panels_[0]->setText(QStringLiteral("Column: %1").arg(doc->caretColumn()));
    panels_[1]->setText(QStringLiteral("Row: %1").arg(row));
    panels_[2]->setText(QStringLiteral("Total: %1").arg(doc->lineCount()));
    panels_[3]->setText(doc->editor()->overwriteMode() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
    panels_[4]->setText(QString::fromStdString(d->File.FileName));
    const exfor::CursorContextResult c = exfor::CursorContext(d->Subents, row);
    panels_[5]->setText(QString::fromStdString(c.StatusText));
}

void TMainFrm::Paste()
{
    ScintillaDocument* doc = currentDocument();
    if (!doc)
        return;
    exfor::EditTransaction t(*doc);
    const int first = doc->caretLine();
    doc->editor()->paste();
    // Pasted tabs become blanks at the 11-column stops.
    exfor::ExpandTabsInLines(*doc, first, std::max(first, doc->caretLine() - 1));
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
    for (const char* name : { "Close", "CloseAll", "Merge", "EntryNumber" })
        enable(name, c.documentOpen);
    enable("SaveAs", c.saveAs);
    enable("Save", c.save);
    enable("SaveAll", c.saveAll);
    enable("EntryTitle", c.entryTitle);
    for (const char* name : { "Print", "SelectAll", "Find", "Replace", "Sort", "NumerCheck", "X4Viewer", "Check",
             "SpellCheck", "Order", "Chart", "Checker" })
        enable(name, c.textPresent);
    enable("Undo", e && e->isUndoAvailable());
    enable("Redo", e && e->isRedoAvailable());
    for (const char* name : { "Copy", "Cut", "Delete", "CaseFormat" })
        enable(name, e && e->hasSelectedText());
    enable("Paste", c.paste);
    enable("FindAgain", c.textPresent && !lastSearch_.isEmpty());
    for (QAction* a : showButtons_)
        a->setEnabled(c.documentOpen);
    use6780_->setEnabled(c.documentOpen);
    entryNumber_->setVisible(c.documentOpen);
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
    event->accept();
}

} // namespace app
