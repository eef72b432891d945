// The main window's side panels and the dictionary browser: the structure
// tree and the dictionary panel as docks with their menu items and settings,
// and the edits they ask for, each one undo step followed by a refresh.
#include "app/dictionaries/dictionarybrowser.h"
#include "app/dictionaries/dictionarypanel.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/scintilladocument.h"
#include "app/mainwindow/structurepanel.h"

#include "exfor/mainwindow/structuretree.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace app {

namespace {

// The menu CreateMenus put an action in.
QMenu* MenuOf(QAction* a)
{
    for (QObject* o : a ? a->associatedObjects() : QObjectList())
        if (auto* menu = qobject_cast<QMenu*>(o))
            return menu;
    return nullptr;
}

} // namespace

void TMainFrm::CreatePanels()
{
    structurePanel_ = new StructurePanel(this);
    addDockWidget(Qt::LeftDockWidgetArea, structurePanel_);
    dictionaryPanel_ = new DictionaryPanel(messages_, this);
    addDockWidget(Qt::RightDockWidgetArea, dictionaryPanel_);

    // Tools > Panels and Toolbars: the panels' own toggles, in step with their close buttons.
    QMenu* panels = MenuOf(action(QStringLiteral("Toolbar1")));
    QAction* firstBar = panels ? panels->actions().value(0) : nullptr;
    struct Panel {
        QDockWidget* dock;
        const char* name;
        bool exfor::Settings::*shown;
        int exfor::Settings::*width;
    };
    for (const Panel& p : { Panel { structurePanel_, "ShowStructure", &exfor::Settings::StructurePanelShown,
                                &exfor::Settings::StructurePanelWidth },
             Panel { dictionaryPanel_, "ShowDictionaryPanel", &exfor::Settings::DictionaryPanelShown,
                 &exfor::Settings::DictionaryPanelWidth } }) {
        QAction* toggle = p.dock->toggleViewAction();
        toggle->setObjectName(QString::fromLatin1(p.name));
        toggle->setText(p.dock->windowTitle());
        actions_[toggle->objectName()] = toggle;
        if (panels)
            panels->insertAction(firstBar, toggle);
        p.dock->setVisible(settings_.*p.shown);
        connect(toggle, &QAction::toggled, this, [this, shown = p.shown](bool on) { settings_.*shown = on; });
    }
    if (panels)
        panels->insertSeparator(firstBar);
    // The widths of the last run once the window is laid out; from then on they follow the user.
    QTimer::singleShot(0, this, [this] {
        // The tree starts wide enough for its subentry numbers, whatever width was kept.
        resizeDocks({ structurePanel_, dictionaryPanel_ },
            { std::max(settings_.StructurePanelWidth, structurePanel_->captionWidth()), std::max(settings_.DictionaryPanelWidth, 80) },
            Qt::Horizontal);
        connect(structurePanel_, &StructurePanel::widthChanged, this, [this](int w) { settings_.StructurePanelWidth = w; });
        connect(dictionaryPanel_, &DictionaryPanel::widthChanged, this, [this](int w) { settings_.DictionaryPanelWidth = w; });
    });

    auto goToRecord = [this](int line) {
        ScintillaDocument* doc = currentDocument();
        if (!doc)
            return;
        // Column 12, where the record's text starts; the end of a shorter line.
        doc->setCaret(line, std::min(12, static_cast<int>(doc->line(line).size()) + 1));
        // The record and what follows it in sight, not at the bottom edge.
        ShowLineNearTop(doc->editor(), line);
        doc->editor()->setFocus();
    };
    connect(structurePanel_, &StructurePanel::nodeClicked, this, goToRecord);
    connect(structurePanel_, &StructurePanel::editRequested, this, [this, goToRecord](int line) {
        goToRecord(line);
        if (QAction* edit = action(QStringLiteral("CurrentEdit")); edit && edit->isEnabled())
            edit->trigger();
    });
    connect(structurePanel_, &StructurePanel::deleteRequested, this, &TMainFrm::DeleteTreeNode);
    connect(dictionaryPanel_, &DictionaryPanel::insertRequested, this, &TMainFrm::InsertCodes);
    setEditorDropHandler([this](QsciScintilla* editor, QEvent* event) { return DropOnEditor(editor, event); });

    // The browser: Tools menu and a tool bar button that stays pressed while it is open.
    QAction* browser = Add(QStringLiteral("Browser"), QStringLiteral("Dictionary Browser..."));
    browser->setIconText(QStringLiteral("Browser"));
    browser->setToolTip(QStringLiteral("Dictionary browser"));
    browser->setCheckable(true);
    connect(browser, &QAction::triggered, this, &TMainFrm::ShowDictionaryBrowser);
    if (QMenu* tools = MenuOf(action(QStringLiteral("EditorOptions"))))
        tools->insertAction(action(QStringLiteral("EditorOptions")), browser);
    if (auto* processing = findChild<QToolBar*>(QStringLiteral("ProcessingBar")))
        processing->insertAction(entryNumberAction_, browser);
}

void TMainFrm::RebuildStructureTree()
{
    exfor::OpenDocument* d = ws_->currentDocument();
    if (!structurePanel_)
        return;
    if (!d) {
        structurePanel_->setTree({}, false);
        return;
    }
    structurePanel_->setTree(exfor::BuildStructureTree(*d->Editor, d->Subents), true);
}

void TMainFrm::BuildDictionaryPanel()
{
    if (const exfor::Status built = dictionaryPanel_->build(store_); !built.ok)
        messages_.error("The dictionary panel cannot be filled: " + built.message);
}

// Codes go in where the caret stands, after a selection rather than over it;
// the caret follows them.
void TMainFrm::InsertCodes(const QString& codes)
{
    ScintillaDocument* doc = currentDocument();
    if (!doc || codes.isEmpty())
        return;
    QsciScintilla* e = doc->editor();
    {
        exfor::EditTransaction t(*doc);
        const long end = e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        e->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, end);
        const QByteArray utf8 = codes.toUtf8();
        e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, end, utf8.constData());
        e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(end + utf8.size()));
    }
    Refresh();
}

void TMainFrm::DeleteTreeNode(int node)
{
    ScintillaDocument* doc = currentDocument();
    const exfor::StructureTree& tree = structurePanel_->tree();
    if (!doc || node < 0 || node >= static_cast<int>(tree.Nodes.size()))
        return;
    const exfor::TreeNode target = tree.Nodes[static_cast<std::size_t>(node)];
    const exfor::DeletionOffer offer = exfor::OfferDeletion(target);
    if (offer.Kind == exfor::DeletionKind::None)
        return;
    ConfirmDeletionDialog dialog(offer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    exfor::DeleteAt(*doc, ws_->keywordLookup(), target.Line, offer, dialog.replace(), &messages_);
    Refresh();
}

void TMainFrm::ShowDictionaryBrowser()
{
    QAction* button = action(QStringLiteral("Browser"));
    button->setChecked(true);
    QString codes;
    {
        TDictBrwDlg browser(store_, ws_->count() > 0, this);
        if (!browser.opened().ok)
            messages_.error("The dictionaries cannot be browsed: " + browser.opened().message);
        else if (browser.exec() == QDialog::Accepted)
            codes = browser.result();
    }
    button->setChecked(false);
    InsertCodes(codes);
}

// Dictionary codes dragged over the text: a drop puts the caret where the
// mouse is and inserts them as "Add Selected" does.
bool TMainFrm::DropOnEditor(QsciScintilla* editor, QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    std::optional<std::vector<exfor::SelectedCode>> dropped = DroppedDictionaryCodes(drop->mimeData());
    if (!dropped)
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() != QEvent::Drop)
        return true;
    const QPoint at = drop->position().toPoint();
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
        static_cast<long>(at.y()));
    // Messages show once the drop is over.
    QTimer::singleShot(0, this, [this, target = QPointer<QsciScintilla>(editor), position, selection = std::move(*dropped)] {
        if (!target || target != currentEditor())
            return;
        target->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, position);
        InsertCodes(QString::fromStdString(exfor::JoinSelectedCodes(selection, messages_)));
    });
    return true;
}

} // namespace app
