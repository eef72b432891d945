/*
 * Provides the dockable "EXFOR Dictionary Panel": a tree of dictionaries and their codes, an "Add
 * Selected" button and a find row, and the drag format that carries chosen codes to a drop target.
 * DictionaryTreeModel shows an exfor::DictionaryTree to Qt without node objects by keeping the
 * parent in each index's internal id; build fills it and selection() maps the view's indexes back
 * to DictionaryNode values. Add Selected and a confirmed search turn nodes into codes with
 * exfor::SelectedCodes, join them and emit insertRequested; a drag packs the same codes with
 * DictionaryCodesMimeData, and DroppedDictionaryCodes unpacks them. SearchResultsDialog lets the
 * user tick which found codes to take.
 */
#include "app/dictionaries/dictionarypanel.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace app {

// The tree as a model without an object per node: a dictionary's index
// carries 0, a code's index the number of its dictionary plus 1.
class DictionaryTreeModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // A model reset makes attached views drop every index into the old tree before it is replaced.
    void setTree(exfor::DictionaryTree tree)
    {
        beginResetModel();
        tree_ = std::move(tree);
        endResetModel();
    }
    const exfor::DictionaryTree& tree() const { return tree_; }

    // The root gives a default node, a dictionary gives {row, -1}, a code gives {id - 1, row}.
    // Example: the third code of the second dictionary has row 2 and internal id 2, so it maps to
    // {1, 2}.
    exfor::DictionaryNode node(const QModelIndex& index) const
    {
        if (!index.isValid())
            return {};
        if (index.internalId() == 0)
            return { index.row(), -1 };
        return { static_cast<int>(index.internalId()) - 1, index.row() };
    }
    // Inverse of node(): {1, 2} becomes createIndex(2, 0, 2); a dictionary or code number out of
    // range gives an invalid index.
    QModelIndex indexOf(exfor::DictionaryNode n) const
    {
        if (n.Branch < 0 || n.Branch >= branchCount())
            return {};
        if (!n.isLeaf())
            return createIndex(n.Branch, 0, quintptr(0));
        if (n.Leaf >= branch(n.Branch).LeafCount)
            return {};
        return createIndex(n.Leaf, 0, quintptr(n.Branch + 1));
    }

    // Only column 0 exists; top-level rows are dictionaries with id 0, and children are made only
    // under a dictionary (parent id 0), so codes never have children.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (column != 0 || row < 0)
            return {};
        if (!parent.isValid())
            return row < branchCount() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
        if (parent.internalId() != 0 || row >= branch(parent.row()).LeafCount)
            return {};
        return createIndex(row, 0, quintptr(parent.row() + 1));
    }
    // Dictionaries hang under the root; a code's parent is rebuilt from the dictionary number
    // stored in its id.
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return {};
        return createIndex(static_cast<int>(child.internalId()) - 1, 0, quintptr(0));
    }
    // A code, or any column but 0, has no rows under it.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return branchCount();
        if (parent.column() != 0 || parent.internalId() != 0)
            return 0;
        return branch(parent.row()).LeafCount;
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    // Tooltip and display give the same text, so a caption the view elides at the right can still
    // be read in full.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const exfor::DictionaryNode n = node(index);
        return QString::fromStdString(n.isLeaf() ? exfor::LeafCaption(tree_, n) : branch(n.Branch).Name);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only codes can start a drag; dictionaries can be selected but not dragged.
        return index.internalId() == 0 ? f : f | Qt::ItemIsDragEnabled;
    }

private:
    // Neither helper checks its range; callers keep b within the branch count.
    int branchCount() const { return static_cast<int>(tree_.Branches.size()); }
    const exfor::DictionaryBranch& branch(int b) const { return tree_.Branches[static_cast<std::size_t>(b)]; }
    exfor::DictionaryTree tree_;
};

namespace {

// A drag starts on a code and carries the whole selection, dictionaries
// included, so that the drop treats them as "Add Selected" does.
class DictionaryTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Builds the payload when a drag starts; the panel sets it to the current selection.
    std::function<QMimeData*()> dragData;

protected:
    void startDrag(Qt::DropActions) override
    {
        // Nothing happens unless the current index is a code (it has a valid parent) and a payload
        // provider is set.
        if (!currentIndex().isValid() || !currentIndex().parent().isValid() || !dragData)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(dragData());
        // Offered only as a copy, and exec blocks until the drop ends.
        drag->exec(Qt::CopyAction);
    }
};

} // namespace

// Writes one line per selected entry: "+" and the code, or "-" for an entry without a code, so
// entries keep their places. Example: code A, an empty entry and code B give "+A\n-\n+B\n" and the
// text "A,B".
QMimeData* DictionaryCodesMimeData(const std::vector<exfor::SelectedCode>& selection)
{
    QByteArray payload;
    QStringList codes;
    for (const exfor::SelectedCode& code : selection) {
        payload += code ? QByteArray("+") + QByteArray::fromStdString(*code) : QByteArray("-");
        payload += '\n';
        if (code)
            codes << QString::fromStdString(*code);
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDictionaryCodesMime), payload);
    // Other programs take the codes as text.
    mime->setText(codes.join(QLatin1Char(',')));
    return mime;
}

// Returns nullopt when the data is missing or lacks the panel's format, so it differs from an
// empty selection, which gives an empty vector.
std::optional<std::vector<exfor::SelectedCode>> DroppedDictionaryCodes(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kDictionaryCodesMime)))
        return std::nullopt;
    std::vector<exfor::SelectedCode> selection;
    for (const QByteArray& line : mime->data(QString::fromLatin1(kDictionaryCodesMime)).split('\n')) {
        // Lines starting with neither sign, such as the empty piece after the last newline, are
        // skipped; "+A\n-\n" comes back as A then an empty entry.
        if (line.startsWith('+'))
            selection.emplace_back(line.mid(1).toStdString());
        else if (line.startsWith('-'))
            selection.emplace_back(std::nullopt);
    }
    return selection;
}

DictionaryPanel::DictionaryPanel(exfor::Messages& messages, QWidget* parent)
    : QDockWidget(QStringLiteral("EXFOR Dictionary Panel"), parent), messages_(messages)
{
    setObjectName(QStringLiteral("DictionaryPanel"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);

    model_ = new DictionaryTreeModel(this);
    auto* view = new DictionaryTreeView(body);
    // The selection is read when the drag starts, not when the lambda is made.
    view->dragData = [this] { return DictionaryCodesMimeData(exfor::SelectedCodes(tree(), selection())); };
    view_ = view;
    view_->setObjectName(QStringLiteral("DictionaryTree"));
    view_->setAccessibleName(QStringLiteral("Dictionaries and their codes"));
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setAllColumnsShowFocus(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setDragEnabled(true);
    // The view only sends drags and never accepts drops.
    view_->setDragDropMode(QAbstractItemView::DragOnly);
    view_->setDefaultDropAction(Qt::CopyAction);
    view_->setTextElideMode(Qt::ElideRight);
    layout->addWidget(view_, 1);

    auto* add = new QPushButton(QStringLiteral("Add Selected"), body);
    add->setObjectName(QStringLiteral("AddSelectedBtn"));
    layout->addWidget(add);

    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Text to Find:"), body);
    text_ = new QLineEdit(body);
    text_->setObjectName(QStringLiteral("FindEdt"));
    text_->setAccessibleName(QStringLiteral("Text to Find"));
    label->setBuddy(text_);
    auto* find = new QPushButton(QStringLiteral("Find"), body);
    find->setObjectName(QStringLiteral("FindBtn"));
    findRow->addWidget(label);
    findRow->addWidget(text_, 1);
    findRow->addWidget(find);
    layout->addLayout(findRow);
    setWidget(body);

    connect(add, &QPushButton::clicked, this, &DictionaryPanel::addSelected);
    connect(find, &QPushButton::clicked, this, &DictionaryPanel::find);
    connect(text_, &QLineEdit::returnPressed, this, &DictionaryPanel::find);
}

exfor::Status DictionaryPanel::build(exfor::TDtMd& store)
{
    exfor::DictionaryTree tree;
    const exfor::Status built = exfor::BuildDictionaryTree(store, tree);
    // The tree is set even when the build reports a failure, so the view shows what was built, and
    // the status goes back to the caller.
    model_->setTree(std::move(tree));
    return built;
}

const exfor::DictionaryTree& DictionaryPanel::tree() const { return model_->tree(); }

QModelIndex DictionaryPanel::indexOf(exfor::DictionaryNode node) const { return model_->indexOf(node); }

// With whole rows selected, the column check keeps one node per selected row.
std::vector<exfor::DictionaryNode> DictionaryPanel::selection() const
{
    std::vector<exfor::DictionaryNode> nodes;
    // The selection model keeps its ranges in the order they were selected.
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (index.column() == 0)
            nodes.push_back(model_->node(index));
    return nodes;
}

void DictionaryPanel::addSelected()
{
    // Nothing is sent when the joined text is empty.
    const std::string codes = exfor::JoinSelectedCodes(exfor::SelectedCodes(tree(), selection()), messages_);
    if (!codes.empty())
        emit insertRequested(QString::fromStdString(codes));
}

void DictionaryPanel::find()
{
    const std::vector<exfor::DictionaryNode> found = exfor::FindInDictionaryTree(tree(), text_->text().toStdString(), messages_);
    // With nothing found the dialog is not shown.
    if (found.empty())
        return;
    QStringList captions;
    captions.reserve(static_cast<qsizetype>(found.size()));
    for (const exfor::DictionaryNode& n : found)
        captions << QString::fromStdString(exfor::LeafCaption(tree(), n));
    SearchResultsDialog results(captions, this);
    if (results.exec() != QDialog::Accepted)
        return;
    std::vector<exfor::DictionaryNode> checked;
    // The captions were built in the order of found, so a checked row number indexes found
    // directly.
    for (int row : results.checkedRows())
        checked.push_back(found[static_cast<std::size_t>(row)]);
    const std::string codes = exfor::JoinSelectedCodes(exfor::SelectedCodes(tree(), checked), messages_);
    if (!codes.empty())
        emit insertRequested(QString::fromStdString(codes));
}

void DictionaryPanel::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // The width is reported only while the panel is shown and docked; resizing a floating panel
    // sends nothing.
    if (isVisible() && !isFloating())
        emit widthChanged(event->size().width());
}

SearchResultsDialog::SearchResultsDialog(const QStringList& captions, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchResultsDlg"));
    setWindowTitle(QStringLiteral("Searching Results"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ResultsLst"));
    list_->setAccessibleName(QStringLiteral("Codes found"));
    list_->setUniformItemSizes(true);
    for (const QString& caption : captions) {
        auto* item = new QListWidgetItem(caption, list_);
        // Every result starts unchecked: ticking the box, not highlighting, chooses a code.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* add = buttons->addButton(QStringLiteral("Add Selected"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("AddSelectedBtn"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 420);
}

// Rows come out in ascending order, the order of the captions given.
std::vector<int> SearchResultsDialog::checkedRows() const
{
    std::vector<int> rows;
    for (int r = 0; r < list_->count(); ++r)
        if (list_->item(r)->checkState() == Qt::Checked)
            rows.push_back(r);
    return rows;
}

} // namespace app
