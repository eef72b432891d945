/*
 * Declares the dialogs for four experiment keywords, each a KeywordDialog that returns a fixed
 * keyword and builds its lines from its own frame. Each dialog keeps an exfor rules object and its
 * widgets as raw pointers. Its public slots act on those widgets, and the accessors expose the
 * frame and main combo box to callers. The error-analysis dialog is the only one that holds its
 * rules through a unique_ptr and overrides done().
 */
#pragma once
// The experiment keyword dialogs: FACILITY (TFacDlg), SAMPLE (TSmplDlg),
// ERR-ANALYS (TErrAnlDlg) and MISC-COL (TMscDlg). Their rules are
// exfor/keywords/experiment.h; the widgets show the lists and pass the
// fields' texts on.
#include "app/keywords/keyworddialog.h"

#include "exfor/keywords/experiment.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class NuclideField;
class TCodFrm;
class TTtlFr;

class TFacDlg : public KeywordDialog {
    Q_OBJECT
public:
    TFacDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    // The same string goes into request().keyword, so it must match what the composer expects for
    // this block.
    std::string keyword() const override { return "FACILITY"; }
    std::vector<std::string> lines() const override;
    TCodFrm* frame() const { return frame_; }
    QComboBox* instituteBox() const { return institute_; }

public slots:
    void addInstitute();
    void searchInstitute();

private:
    // Held by value, so each dialog instance has its own copy for as long as the dialog lives.
    exfor::FacilityRules rules_;
    TCodFrm* frame_;
    QComboBox* institute_;
    QPushButton* add_;
};

class TSmplDlg : public KeywordDialog {
    Q_OBJECT
public:
    TSmplDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "SAMPLE"; }
    std::vector<std::string> lines() const override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* nuclideBox() const;

public slots:
    void searchNuclide();
    void addNuclide();
    void addAbundance();
    void newRecord();

private:
    void updateButtons();
    exfor::SampleRules rules_;
    TTtlFr* frame_;
    NuclideField* nuclide_;
    QComboBox* modifier_;
    QLineEdit* value_;
    QPushButton* addNuclide_;
    QPushButton* addAbundance_;
    QPushButton* new_;
};

class TErrAnlDlg : public KeywordDialog {
    Q_OBJECT
public:
    TErrAnlDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "ERR-ANALYS"; }
    std::vector<std::string> lines() const override;
    TCodFrm* frame() const { return frame_; }
    // Whether the uncertainty headings are filtered: from creation until the dialog closes.
    bool headingFilterOn() const { return rules_->filterOn(); }
    // Replaces KeywordDialog::done, which refuses OK without lines and asks before a close that
    // would drop typed text.
    void done(int result) override;

public slots:
    void addMinimum();
    void addMaximum();
    void addCorrelation();
    void newRecord();

private:
    void insertPercentage(const QLineEdit* edit);
    // headingFilterOn() dereferences this pointer, so it must be non-null whenever that accessor
    // is called.
    std::unique_ptr<exfor::ErrorAnalysisRules> rules_;
    TCodFrm* frame_;
    QLineEdit* minimum_;
    QLineEdit* maximum_;
    QComboBox* correlation_;
};

class TMscDlg : public KeywordDialog {
    Q_OBJECT
public:
    TMscDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "MISC-COL"; }
    // Like the other three overrides, this is what request() and the empty-OK check in done()
    // read.
    std::vector<std::string> lines() const override;
    TTtlFr* frame() const { return frame_; }
    QComboBox* headingBox() const { return heading_; }

public slots:
    void add();

private:
    exfor::MiscColRules rules_;
    TTtlFr* frame_;
    QComboBox* heading_;
    QPushButton* add_;
};

} // namespace app
