#pragma once
// The compact REACTION composer TInpReactFrm and TReacFrm, the text frame
// above it, as the wizards and the MONITOR and ASSUMED frames embed them.
// The frame only composes into its text frame; its owner takes lines() and
// pointerMode() to the keyword composer.
#include "exfor/base/messages.h"
#include "exfor/dictionaries/dictionarystore.h"
#include "exfor/reactions/reactionform.h"
#include "exfor/reactions/reactionlists.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class TTtlFr;

class TInpReactFrm : public QWidget {
    Q_OBJECT
public:
    TInpReactFrm(exfor::TDtMd& store, exfor::Messages& messages, int elementSort, QWidget* parent = nullptr);
    // The text frame the pieces and records go to.
    void setTextFrame(TTtlFr* frame) { frame_ = frame; }

    QComboBox* box(exfor::RctBox b) const { return boxes_[static_cast<std::size_t>(b)]; }
    QPushButton* addButton(exfor::RctBox b) const { return adds_[static_cast<std::size_t>(b)]; }
    QPushButton* searchButton(exfor::RctBox b) const { return searches_[static_cast<std::size_t>(b)]; }
    QPushButton* newRecordButton() const { return newRecord_; }
    QCheckBox* useBox() const { return use_; }
    bool pointerUsed() const;
    void setPointerUsed(bool on);
    // The ASSUMED frame writes no target text, only remembers it.
    void setInsertTargetText(bool on) { state_.InsertTargetText = on; }
    std::string lastTarget() const { return state_.LastTarget; }

    // The frames that embed this one (MONITOR, ASSUMED) hide what they do
    // themselves, read the boxes and empty them after their own record.
    void setPointerGroupVisible(bool on);
    void setRowVisible(exfor::RctBox b, bool on);
    exfor::CompactReaction reaction() const;
    void clearBoxes();
    // "New Record" runs this instead of writing the reaction record.
    void setNewRecordHandler(std::function<void()> handler) { newRecordHandler_ = std::move(handler); }

signals:
    // After a box's "Add" changed the text frame (or, for a target not
    // inserted, remembered it).
    void pieceAdded(exfor::RctBox b);

private:
    QComboBox* makeBox(exfor::RctBox b, const std::vector<std::string>& items, const QString& name);
    // The boxes' texts into the rules, and back after the rules changed them.
    void read();
    void write();
    void updateButtons();
    void add(exfor::RctBox b);
    void addPointer();
    void newRecord();
    void search(exfor::RctBox b);

    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    exfor::ReactionLists lists_;
    exfor::CompactReaction state_;
    TTtlFr* frame_ = nullptr;
    std::array<QComboBox*, exfor::kRctBoxCount> boxes_ {};
    std::array<QPushButton*, exfor::kRctBoxCount> adds_ {};
    std::array<QPushButton*, exfor::kRctBoxCount> searches_ {};
    QCheckBox* use_ = nullptr;
    QLineEdit* pointer_ = nullptr;
    QPushButton* pointerAdd_ = nullptr;
    QPushButton* newRecord_ = nullptr;
    QWidget* pointerGroup_ = nullptr;
    std::array<std::vector<QWidget*>, exfor::kRctBoxCount> rows_ {};
    std::function<void()> newRecordHandler_;
    bool writing_ = false;
};

// TReacFrm: the text frame "REACTION" above the compact frame.
class TReacFrm : public QWidget {
    Q_OBJECT
public:
    // pointerInUse: the main window's flag, set when the line being edited
    // carries a pointer.
    TReacFrm(exfor::TDtMd& store, exfor::Messages& messages, int elementSort, bool pointerInUse = false, QWidget* parent = nullptr);
    TTtlFr* frame() const { return frame_; }
    TInpReactFrm* form() const { return form_; }
    std::vector<std::string> lines() const;
    bool pointerMode() const;

private:
    TTtlFr* frame_;
    TInpReactFrm* form_;
};

} // namespace app
