#pragma once
// The "EXFOR File Structure" dock: the current document as a tree of entry,
// subentries, sections and BIB keywords, expanded, with its first node
// selected. A click asks the window to put the caret on the node's record;
// the popup's "Delete..." and "Edit..." ask it to delete or edit there. The
// panel never writes the document.
#include "exfor/mainwindow/structuretree.h"

#include <QDialog>
#include <QDockWidget>

class QAction;
class QCheckBox;
class QMenu;
class QTreeView;

namespace app {

class StructureTreeModel;

class StructurePanel : public QDockWidget {
    Q_OBJECT
public:
    explicit StructurePanel(QWidget* parent = nullptr);

    // Shows tree; without a document (documentOpen false) the popup's
    // commands stay disabled. The scroll position is kept.
    void setTree(exfor::StructureTree tree, bool documentOpen);
    const exfor::StructureTree& tree() const;
    QTreeView* view() const { return view_; }
    // The selected node (an index into tree().Nodes), -1 for none.
    int selectedNode() const;
    // Selects node n and makes it current.
    void selectNode(int n);
    // The popup, enabled for the selected node.
    QMenu* popup();
    // The width that shows the captions of ENTRY and SUBENT nodes whole
    // (columns 1-22 of their records) beside their icons and indentation.
    int captionWidth() const;

signals:
    void nodeClicked(int line);
    void deleteRequested(int node);
    void editRequested(int line);
    void widthChanged(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StructureTreeModel* model_;
    QTreeView* view_;
    QMenu* popup_;
    QAction* delete_;
    QAction* edit_;
    bool documentOpen_ = false;
};

// "Confirm Deletion": the question of the offer and, for a subentry or a
// section, the check box "Replace by " + the record that may replace it.
class ConfirmDeletionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfirmDeletionDialog(const exfor::DeletionOffer& offer, QWidget* parent = nullptr);
    bool replace() const;
    QCheckBox* replaceBox() const { return replace_; }

private:
    QCheckBox* replace_;
};

} // namespace app
