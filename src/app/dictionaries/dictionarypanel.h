#pragma once
// The "EXFOR Dictionary Panel" dock: every dictionary with its codes, several
// of them selectable (Ctrl, Shift), right click selecting, leaves draggable
// onto the text; "Add Selected", and "Text to Find:" with "Find", whose
// results are chosen in "Searching Results". The panel asks the window to
// insert codes (insertRequested); it never writes the document.
#include "exfor/base/messages.h"
#include "exfor/base/status.h"
#include "exfor/dictionaries/dictionarytree.h"

#include <QDialog>
#include <QDockWidget>

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QMimeData;
class QTreeView;

namespace app {

class DictionaryTreeModel;

// The MIME type of dragged dictionary nodes: one line per selected node in
// selection order, "+" and the code for a leaf, "-" for a dictionary.
inline constexpr const char* kDictionaryCodesMime = "application/x-kestrel-dictionary-codes";
QMimeData* DictionaryCodesMimeData(const std::vector<exfor::SelectedCode>& selection);
// The selection a drop carries; none when the data is not of that type.
std::optional<std::vector<exfor::SelectedCode>> DroppedDictionaryCodes(const QMimeData* mime);

class DictionaryPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit DictionaryPanel(exfor::Messages& messages, QWidget* parent = nullptr);

    // Fills the tree from the store (its browsing tables are opened and
    // closed again).
    exfor::Status build(exfor::TDtMd& store);
    const exfor::DictionaryTree& tree() const;
    QTreeView* view() const { return view_; }
    // The selected nodes in the order they were selected.
    std::vector<exfor::DictionaryNode> selection() const;
    // The model index of a node, for selecting it.
    QModelIndex indexOf(exfor::DictionaryNode node) const;

public slots:
    void addSelected();
    void find();

signals:
    // Codes joined by "," to go in at the caret.
    void insertRequested(const QString& codes);
    void widthChanged(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    exfor::Messages& messages_;
    DictionaryTreeModel* model_;
    QTreeView* view_;
    QLineEdit* text_;
};

// "Searching Results": the found codes as a check list.
class SearchResultsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchResultsDialog(const QStringList& captions, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    // The rows whose box is checked, in list order.
    std::vector<int> checkedRows() const;

private:
    QListWidget* list_;
};

} // namespace app
