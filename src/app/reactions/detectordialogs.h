/*
 * Declares the detector, level, monitor, assumed and secondary-heading keyword dialogs, and
 * RegisterDetectorDialogs, which adds them to a KeywordLauncher. Each class derives from
 * KeywordDialog and answers keyword(), lines() and setLines(). Each keeps an exfor rules object
 * next to a TTtlFr frame_ that holds the text being built, plus raw pointers to its child widgets.
 * The public accessors hand out the frame and the combo boxes. TRdDetDlg and TMntDlg answer
 * pointerMode() from their rules object rather than from a widget, so the composer sees whatever
 * flag those rules hold.
 */
#pragma once
// The detection and level keyword dialogs RAD-DET (TRdDetDlg), PART-DET
// (TPrtDetDlg) and LEVEL-PROP (TLvlPrpDlg), and the heading dialogs MONITOR
// (TMntDlg), ASSUMED (TAssmDlg) and EN-SEC / MOM-SEC (TSecDlg, one dialog
// switched by mode). Their rules are exfor/reactions/detectors.h and
// monitor.h; the widgets show the lists and pass the fields' texts on.
// Each can be filled with a block's lines (the edit command) by setLines.
#include "app/keywords/keyworddialog.h"

#include "exfor/reactions/detectors.h"
#include "exfor/reactions/monitor.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

class KeywordLauncher;
class NuclideField;
class TInpReactFrm;
class TTtlFr;

// RAD-DET, PART-DET, LEVEL-PROP, MONITOR, ASSUMED, EN-SEC, MOM-SEC.
void RegisterDetectorDialogs(KeywordLauncher& launcher);

// RAD-DET dialog: rules_ carries the record state, and the flag, pointer, nuclide and radiation
// widgets feed it through their own Add buttons.
class TRdDetDlg : public KeywordDialog {
    Q_OBJECT
public:
    TRdDetDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "RAD-DET"; }
    std::vector<std::string> lines() const override;
    // The pointer flag the composer is given.
    bool pointerMode() const override { return rules_.pointerFlag(); }
    void setPointerFlag(bool on);
    void setLines(const std::vector<std::string>& lines) override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* nuclideBox() const;
    QComboBox* radiationBox() const { return radiation_; }

private:
    void updateButtons();
    void addNuclide();
    void addRadiation();
    void searchRadiation();
    void newRecord();
    // Held by value, so its pointer flag lives exactly as long as the dialog and is what
    // pointerMode() reports.
    exfor::RadDetRules rules_;
    TTtlFr* frame_;
    QCheckBox *useFlag_, *usePointer_;
    QSpinBox* flag_;
    QLineEdit* pointer_;
    QPushButton *flagAdd_, *pointerAdd_, *nuclideAdd_, *radiationAdd_, *new_;
    NuclideField* nuclide_;
    QComboBox* radiation_;
};

// PART-DET dialog: a single particle combo box, box_, with a search helper and buttons for a new
// code or for appending to the current string.
class TPrtDetDlg : public KeywordDialog {
    Q_OBJECT
public:
    TPrtDetDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "PART-DET"; }
    std::vector<std::string> lines() const override;
    void setLines(const std::vector<std::string>& lines) override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* particleBox() const { return box_; }

private:
    void search();
    exfor::PartDetRules rules_;
    TTtlFr* frame_;
    QComboBox* box_;
    QPushButton *newCode_, *addToString_;
};

// LEVEL-PROP dialog: nuclide, level energy or number, IAS, spin and parity inputs, gated by an
// optional flag.
class TLvlPrpDlg : public KeywordDialog {
    Q_OBJECT
public:
    TLvlPrpDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "LEVEL-PROP"; }
    // With ")" closing the last line.
    std::vector<std::string> lines() const override;
    void setLines(const std::vector<std::string>& lines) override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* nuclideBox() const;

private:
    // Returns the level inputs in the single exfor::LevelFields form used by rules_.
    exfor::LevelFields fields() const;
    void updateButtons();
    exfor::LevelPropRules rules_;
    TTtlFr* frame_;
    QCheckBox* useFlag_;
    QSpinBox* flag_;
    NuclideField* nuclide_;
    QLineEdit *energy_, *number_, *ias_, *spin_;
    QComboBox* parity_;
    QPushButton *nuclideAdd_, *identificationAdd_, *propertiesAdd_, *new_;
};

// MONITOR dialog: pointer, heading and a reaction frame in separate group boxes, with a free-text
// switch that changes how lines() closes the text.
class TMntDlg : public KeywordDialog {
    Q_OBJECT
public:
    TMntDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "MONITOR"; }
    // With ")" closing the last line unless the text is free.
    std::vector<std::string> lines() const override;
    bool pointerMode() const override { return rules_.pointerFlag(); }
    void setPointerFlag(bool on);
    void setLines(const std::vector<std::string>& lines) override;
    TTtlFr* frame() const { return frame_; }
    TInpReactFrm* reactionFrame() const { return reaction_; }
    QComboBox* headingBox() const { return heading_; }

private:
    void newRecord();
    exfor::MonitorRules rules_;
    TTtlFr* frame_;
    TInpReactFrm* reaction_;
    QCheckBox *usePointer_, *useHeading_, *freeText_;
    QLineEdit* pointer_;
    QComboBox* heading_;
    QGroupBox *pointerGroup_, *headingGroup_, *reactionGroup_, *codeGroup_;
};

// ASSUMED dialog: a heading combo box plus an embedded reaction frame, reaction_.
class TAssmDlg : public KeywordDialog {
    Q_OBJECT
public:
    TAssmDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "ASSUMED"; }
    std::vector<std::string> lines() const override;
    void setLines(const std::vector<std::string>& lines) override;
    TTtlFr* frame() const { return frame_; }
    TInpReactFrm* reactionFrame() const { return reaction_; }
    QComboBox* headingBox() const { return heading_; }

private:
    void newRecord();
    exfor::AssumedRules rules_;
    TTtlFr* frame_;
    TInpReactFrm* reaction_;
    QComboBox* heading_;
};

// One class serves EN-SEC and MOM-SEC; the keyword and lists follow the mode held in rules_.
class TSecDlg : public KeywordDialog {
    Q_OBJECT
public:
    TSecDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override;
    std::vector<std::string> lines() const override;
    void setLines(const std::vector<std::string>& lines) override;
    // Caption, help topics, label and every list of the mode.
    void setMode(exfor::SecondaryMode mode);
    // Dereferences rules_, so it relies on rules_ having been created before any call.
    exfor::SecondaryMode mode() const { return rules_->mode(); }
    TTtlFr* frame() const { return frame_; }
    QComboBox* headingBox() const { return heading_; }
    QComboBox* particleBox() const { return particle_; }
    QComboBox* nucleusBox() const { return nucleus_; }

protected:
    // Overrides KeywordDialog::holdsText to answer false in both modes.
    bool holdsText() const override { return false; }

private:
    void updateButtons();
    void newRecord();
    // Behind a unique_ptr so that setMode can put a rules object for the other mode in its place;
    // mode() and keyword() read from it.
    std::unique_ptr<exfor::SecondaryRules> rules_;
    TTtlFr* frame_;
    QComboBox *heading_, *particle_, *nucleus_;
    QPushButton *headingAdd_, *particleAdd_, *nucleusAdd_, *new_;
};

} // namespace app
