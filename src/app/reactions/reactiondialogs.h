#pragma once
// The REACTION dialog "Reaction Input" and the selectors and searches its
// boxes open: the periodic-table picker TElmFrm (alone in TElmDlg), the
// subfield dialogs "Incident Particle", "Process" and "Particle Concidered",
// the code-list search TQntSrchDlg and the example search. The nuclide
// keyword dialogs reach the picker through SearchNuclide.
#include "app/keywords/keyworddialog.h"

#include "exfor/reactions/elementpicker.h"
#include "exfor/reactions/particleselection.h"
#include "exfor/reactions/quantitysearch.h"
#include "exfor/reactions/reactionform.h"
#include "exfor/reactions/reactionlists.h"

#include <QDialog>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace app {

class KeywordLauncher;
class TTtlFr;

// REACTION, then the dialogs of detectordialogs.h.
void RegisterReactionDialogs(KeywordLauncher& launcher);

// Where the code lists ("allSF3.txt" ...) and "Pictures/" are read: the data
// folder of the program, unless a test set another.
QString ReactionFilesFolder();
void SetReactionFilesFolder(const QString& folder);

// The periodic table with its isotope and compound lists.
class TElmFrm : public QWidget {
    Q_OBJECT
public:
    TElmFrm(exfor::TDtMd& store, QWidget* parent = nullptr);
    void setMode(exfor::PickerMode mode);
    exfor::PickerMode mode() const { return mode_; }
    void showElement(int z);
    QString pickedText() const { return picked_; }
    QListWidget* isotopes() const { return isotopes_; }
    QListWidget* compounds() const { return compounds_; }

signals:
    void picked();

private:
    void pick(const QString& text);
    exfor::TDtMd& store_;
    exfor::PickerMode mode_ = exfor::PickerMode::Target;
    QButtonGroup* elements_;
    QListWidget *isotopes_, *compounds_;
    QPushButton *isotopeSelect_, *compoundSelect_, *elemMass_, *mass_, *elem_, *npart_;
    QWidget* compoundBox_;
    QString picked_;
};

// TElmDlg: the picker alone; a pick closes it with OK.
class TElmDlg : public QDialog {
    Q_OBJECT
public:
    TElmDlg(exfor::TDtMd& store, const QString& caption, exfor::PickerMode mode, QWidget* parent = nullptr);
    TElmFrm* picker() const { return picker_; }
    QString pickedText() const { return picker_->pickedText(); }

private:
    TElmFrm* picker_;
};

// TSf2Dlg "Incident Particle", TSf3Dlg "Process", TSf7Dlg "Particle Concidered".
class TSfDlg : public QDialog {
    Q_OBJECT
public:
    QString pickedText() const { return picked_; }
    TElmFrm* picker() const { return picker_; }
    QListWidget* particles() const { return particles_; }
    QListWidget* combinations() const { return combinations_; }

protected:
    TSfDlg(exfor::TDtMd& store, const QString& caption, const std::string& subfield, QWidget* parent);
    void finish(const QString& text);
    std::vector<std::string> fileLines_;
    std::unique_ptr<exfor::ParticleSelection> selection_;
    QListWidget *particles_, *combinations_ = nullptr;
    TElmFrm* picker_;
    QString picked_;
};

class TSf2Dlg : public TSfDlg {
    Q_OBJECT
public:
    TSf2Dlg(exfor::TDtMd& store, QWidget* parent = nullptr);
};

class TSf3Dlg : public TSfDlg {
    Q_OBJECT
public:
    TSf3Dlg(exfor::TDtMd& store, QWidget* parent = nullptr);
    ~TSf3Dlg() override;
    QListWidget* processes() const { return processes_; }

private:
    void fillCombinations(const std::string& particle);
    std::unique_ptr<exfor::ProcessSelection> process_;
    QListWidget* processes_;
};

class TSf7Dlg : public TSfDlg {
    Q_OBJECT
public:
    TSf7Dlg(exfor::TDtMd& store, QWidget* parent = nullptr);
};

// TQntSrchDlg: a filtered code list ("Find SF6 Parameter" over "allSF6.txt").
class TQntSrchDlg : public QDialog {
    Q_OBJECT
public:
    TQntSrchDlg(exfor::Messages& messages, const QString& caption, const QString& fileName, QWidget* parent = nullptr);
    QString pickedText() const { return picked_; }

private:
    void fill();
    exfor::Messages& messages_;
    exfor::CodeListSearch search_;
    QLineEdit* text_;
    QListWidget* list_;
    QPushButton* select_;
    QString picked_;
};

// TAllQntSrchDlg "Find Quantities": the quantities of dictionary 236 by
// reaction type; the result is the display name of the highlighted one.
class TAllQntSrchDlg : public QDialog {
    Q_OBJECT
public:
    TAllQntSrchDlg(exfor::TDtMd& store, QWidget* parent = nullptr);
    ~TAllQntSrchDlg() override;
    QString pickedText() const { return picked_; }
    QComboBox* types() const { return types_; }
    QTreeWidget* quantities() const { return grid_; }

private:
    void fill();
    std::unique_ptr<exfor::QuantitySearch> search_;
    QComboBox* types_;
    QLineEdit* text_;
    QTreeWidget* grid_;
    QPushButton* select_;
    QString picked_;
};

// The search behind a subfield box's "Search" of either reaction composer:
// the picker for SF1/SF4, the subfield dialogs for SF2/SF3/SF7, the code
// lists for SF5/SF6/SF8 and "Find Quantities" for the quantity. Empty when
// nothing was chosen.
QString SearchSubfield(exfor::TDtMd& store, exfor::Messages& messages, exfor::RctBox box, QWidget* parent);

// "Search Reaction Parameters", then "Reaction Code  Examples": chosen
// examples are added to the text frame.
class TSrchRctDlg : public QDialog {
    Q_OBJECT
public:
    TSrchRctDlg(exfor::TDtMd& store, std::array<std::string, 5> texts, TTtlFr* frame, QWidget* parent = nullptr);

private:
    void find();
    exfor::ReactionExampleSearch search_;
    TTtlFr* frame_;
    std::array<QCheckBox*, 5> boxes_ {};
};

class TExmpRctDlg : public QDialog {
    Q_OBJECT
public:
    TExmpRctDlg(const std::vector<std::string>& codes, QWidget* parent = nullptr);
    std::vector<int> selectedRows() const;

private:
    QListWidget* list_;
};

// TRctDlg "Reaction Input": the text frame above the reaction form TInpRctFrm.
class TRctDlg : public KeywordDialog {
    Q_OBJECT
public:
    TRctDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    ~TRctDlg() override;
    std::string keyword() const override { return "REACTION"; }
    std::vector<std::string> lines() const override;
    bool pointerMode() const override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* box(exfor::RctBox b) const { return boxes_[static_cast<std::size_t>(b)]; }

private:
    QComboBox* makeBox(exfor::RctBox b, const std::vector<std::string>& items, const QString& name);
    exfor::ReactionForm form() const;
    void updateButtons();
    void search(exfor::RctBox b);
    void refillQuantities();
    void examples();
    void help();

    TTtlFr* frame_;
    exfor::ReactionLists lists_;
    std::unique_ptr<exfor::ReactionTypeSearch> types_;
    std::array<QComboBox*, exfor::kRctBoxCount> boxes_ {};
    QCheckBox* use_;
    QLineEdit* pointer_;
    QPushButton *addHead_, *addTail_, *newRecord_, *addQnt_, *newQnt_;
    QListWidget* typeGrid_;
    QLineEdit* typeFind_;
    QTabWidget* pages_;
};

// NuclideField's search: the picker in mode -1 with caption "Nuclide Field";
// the picked code, empty on Cancel.
QString SearchNuclide(exfor::TDtMd& store, QWidget* parent);

} // namespace app
