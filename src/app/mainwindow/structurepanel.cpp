/*
 * Adapts an exfor::StructureTree to Qt's item model without a node object per item, and builds the
 * dock that shows it and the dialog that confirms a deletion. StructurePanel::setTree hands the
 * tree to the model, expands it, selects the first top-level node and restores the vertical
 * scroll. Clicks and the popup's actions become signals: nodeClicked and editRequested carry the
 * node's record line, and deleteRequested carries the node number. popup() sets the actions'
 * enabled state from the current selection, so it is called each time before the menu shows.
 * Captions and messages arrive in Windows-1251 and are converted to UTF-8 for display.
 */
#include "app/mainwindow/structurepanel.h"

#include "app/ui/icons.h"

#include "exfor/base/codepage.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <array>

namespace app {

// The tree as a model without an object per node: an index carries its
// node's number; children are kept as one array of ranges.
class StructureTreeModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Rebuilds the flat child table with a counting sort, keeping each parent's children in node
    // order. Example: Parents (-1, 0, 0) give counts start_ = [0,1,2,0,0], prefix sums
    // [0,1,3,3,3], so slot 0 holds children_[0..1) = {0} and slot 1 holds children_[1..3) = {1,2},
    // with rows 0, 0 and 1. Every Parent must lie in -1..n-1, or the indexing runs out of the
    // arrays.
    void setTree(exfor::StructureTree tree)
    {
        beginResetModel();
        tree_ = std::move(tree);
        // There is one slot for the top level and one per node, plus one end entry for the last
        // range.
        const std::size_t n = tree_.Nodes.size();
        // Counting sort of the nodes by parent; slot 0 holds the top level.
        start_.assign(n + 2, 0);
        // Each count is stored one place ahead of its slot, so the prefix sum that follows leaves
        // start_[s] as the first position of slot s.
        for (const exfor::TreeNode& node : tree_.Nodes)
            ++start_[static_cast<std::size_t>(node.Parent + 1) + 1];
        for (std::size_t k = 1; k < start_.size(); ++k)
            start_[k] += start_[k - 1];
        children_.assign(n, 0);
        row_.assign(n, 0);
        // This holds the next free position of each slot; it starts as a copy of the range starts.
        std::vector<int> fill(start_.begin(), start_.end() - 1);
        for (std::size_t k = 0; k < n; ++k) {
            int& at = fill[static_cast<std::size_t>(tree_.Nodes[k].Parent + 1)];
            row_[k] = at - start_[static_cast<std::size_t>(tree_.Nodes[k].Parent + 1)];
            children_[static_cast<std::size_t>(at++)] = static_cast<int>(k);
        }
        endResetModel();
    }
    const exfor::StructureTree& tree() const { return tree_; }
    // An index's internal id is its node number, and an invalid index maps to -1, the Parent value
    // of top-level nodes.
    int node(const QModelIndex& index) const { return index.isValid() ? static_cast<int>(index.internalId()) : -1; }
    QModelIndex indexOf(int n) const
    {
        if (n < 0 || n >= static_cast<int>(tree_.Nodes.size()))
            return {};
        // Any out-of-range n, -1 included, gives the invalid root index; this is how parent()
        // answers for top-level nodes.
        return createIndex(row_[static_cast<std::size_t>(n)], 0, quintptr(n));
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        // Slot s holds the children of node s - 1; an invalid parent means slot 0, the top level.
        const int slot = parent.isValid() ? node(parent) + 1 : 0;
        if (column != 0 || row < 0 || row >= count(slot))
            return {};
        return createIndex(row, 0, quintptr(children_[static_cast<std::size_t>(start_[static_cast<std::size_t>(slot)] + row)]));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        // A node's row under its own parent comes from row_ through indexOf, so no search over the
        // siblings is needed.
        return child.isValid() ? indexOf(tree_.Nodes[static_cast<std::size_t>(node(child))].Parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Only column 0 has children, since columnCount is always 1.
        if (parent.isValid() && parent.column() != 0)
            return 0;
        return count(parent.isValid() ? node(parent) + 1 : 0);
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return {};
        const exfor::TreeNode& n = tree_.Nodes[static_cast<std::size_t>(node(index))];
        if (role == Qt::DisplayRole)
            return QString::fromStdString(exfor::Cp1251ToUtf8(n.Caption));
        if (role == Qt::DecorationRole)
            return IconOf(n.Icon);
        return {};
    }

private:
    // The array is indexed by the enum's numeric value, so TreeIcon values 0..3 map in order to
    // the section, subentry, keyword and entry icons.
    static QIcon IconOf(exfor::TreeIcon icon)
    {
        static const std::array<QIcon, 4> icons = { StandardIcon(QStringLiteral("kestrel-section")),
            StandardIcon(QStringLiteral("kestrel-subentry")), StandardIcon(QStringLiteral("kestrel-keyword")),
            StandardIcon(QStringLiteral("kestrel-entry")) };
        return icons[static_cast<std::size_t>(icon)];
    }
    int count(int slot) const
    {
        // Slots outside the table count as having no children, which keeps index() and rowCount()
        // in range before the first setTree.
        if (slot < 0 || slot + 1 >= static_cast<int>(start_.size()))
            return 0;
        return start_[static_cast<std::size_t>(slot) + 1] - start_[static_cast<std::size_t>(slot)];
    }
    exfor::StructureTree tree_;
    std::vector<int> start_;    // children of slot s (node s - 1; 0 the top) are children_[start_[s] .. start_[s + 1])
    std::vector<int> children_;
    std::vector<int> row_;      // each node's row under its parent
};

StructurePanel::StructurePanel(QWidget* parent) : QDockWidget(QStringLiteral("EXFOR File Structure"), parent)
{
    setObjectName(QStringLiteral("StructurePanel"));
    model_ = new StructureTreeModel(this);
    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("StructureTree"));
    view_->setAccessibleName(QStringLiteral("Structure of the document"));
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    view_->setUniformRowHeights(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Captions are record columns: shown whole, scrolled sideways when the panel is narrow.
    view_->setTextElideMode(Qt::ElideNone);
    view_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view_->header()->setStretchLastSection(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::Monospace);
    view_->setFont(font);
    setWidget(view_);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("StructurePopup"));
    delete_ = popup_->addAction(QStringLiteral("Delete..."));
    delete_->setObjectName(QStringLiteral("TreeDelete"));
    edit_ = popup_->addAction(QStringLiteral("Edit..."));
    edit_->setObjectName(QStringLiteral("TreeEdit"));
    // Delete passes the node number, while Edit and a click pass the node's record line.
    connect(delete_, &QAction::triggered, this, [this] {
        if (const int n = selectedNode(); n >= 0)
            emit deleteRequested(n);
    });
    connect(edit_, &QAction::triggered, this, [this] {
        if (const int n = selectedNode(); n >= 0)
            emit editRequested(tree().Nodes[static_cast<std::size_t>(n)].Line);
    });
    connect(view_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (const int n = model_->node(index); n >= 0)
            emit nodeClicked(tree().Nodes[static_cast<std::size_t>(n)].Line);
    });
    // popup() recomputes which actions are enabled before the menu shows.
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The press already selected the node under the mouse.
        popup()->popup(view_->viewport()->mapToGlobal(at));
    });
}

void StructurePanel::setTree(exfor::StructureTree tree, bool documentOpen)
{
    documentOpen_ = documentOpen;
    // The scroll position is read before the reset, because the reset, expandAll and the selection
    // of the first row can all move it.
    const int scrolled = view_->verticalScrollBar()->value();
    model_->setTree(std::move(tree));
    view_->expandAll();
    if (model_->rowCount() > 0)
        view_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::ClearAndSelect);
    view_->verticalScrollBar()->setValue(scrolled);
}

const exfor::StructureTree& StructurePanel::tree() const { return model_->tree(); }

int StructurePanel::selectedNode() const
{
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // Single selection over a single column yields at most one index.
    return selected.isEmpty() ? -1 : model_->node(selected.front());
}

void StructurePanel::selectNode(int n)
{
    // An n out of range gives the invalid index.
    view_->selectionModel()->setCurrentIndex(model_->indexOf(n), QItemSelectionModel::ClearAndSelect);
}

QMenu* StructurePanel::popup()
{
    const int n = selectedNode();
    // With no open document or no selection, PopupStateFor receives nullptr.
    const exfor::TreePopupState state
        = exfor::PopupStateFor(documentOpen_ && n >= 0 ? &tree().Nodes[static_cast<std::size_t>(n)] : nullptr);
    delete_->setEnabled(state.Delete);
    edit_->setEnabled(state.Edit);
    return popup_;
}

int StructurePanel::captionWidth() const
{
    const QFontMetrics fm(view_->font());
    // A SUBENT node stands one level in, after the branch column of the top level.
    const int indent = 2 * view_->indentation();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view_);
    // Twenty-two zeros in the view's monospace font measure columns 1-22 of a record.
    const int text = fm.horizontalAdvance(QString(22, QLatin1Char('0')));
    const int item = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 8;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    // The extra 8 px allow for spacing beside the frames.
    const int frames = 2 * view_->frameWidth() + 2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this) + 8;
    return indent + icon + text + item + scrollBar + frames;
}

void StructurePanel::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // Widths are reported only while the panel is docked and shown, so resizing a floating panel
    // sends nothing.
    if (isVisible() && !isFloating())
        emit widthChanged(event->size().width());
}

ConfirmDeletionDialog::ConfirmDeletionDialog(const exfor::DeletionOffer& offer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmDeletionDlg"));
    setWindowTitle(QStringLiteral("Confirm Deletion"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(QString::fromStdString(exfor::Cp1251ToUtf8(offer.Message)), this);
    message->setObjectName(QStringLiteral("MessageLbl"));
    layout->addWidget(message);
    replace_ = new QCheckBox(QStringLiteral("Replace by ") + QString::fromStdString(offer.Replacement), this);
    replace_->setObjectName(QStringLiteral("ReplaceChBx"));
    // A keyword has nothing to put in its place.
    const bool section = offer.Kind != exfor::DeletionKind::Keyword && !offer.Replacement.empty();
    replace_->setChecked(section);
    replace_->setVisible(section);
    layout->addWidget(replace_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool ConfirmDeletionDialog::replace() const { return replace_->isChecked(); }

} // namespace app
