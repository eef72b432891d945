/*
 * Declares the two decay frames, each a text frame plus input widgets driven by a rules object,
 * and the KeywordDialog subclasses that use them as their body and forward lines and setLines to
 * them. TDecDlg and TDecMonDlg share one frame class and differ only in the DecayKeyword passed to
 * TDecDlg's protected constructor, which sets the label, the visible group and the keyword name.
 * THlfDlg wraps THlfFrm, whose rules keep the heading number. The public accessors expose inner
 * widgets so that other code can reach them directly.
 */
#pragma once
// The decay keyword dialogs: DECAY-DATA (TDecDlg) and DECAY-MON (TDecMonDlg)
// around the frame TDecFrm, HALF-LIFE (THlfDlg) around THlfFrm. Their rules
// are exfor/keywords/decaydata.h; the widgets show the lists and pass the
// fields' texts on.
#include "app/keywords/keyworddialog.h"

#include "exfor/keywords/decaydata.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

class KeywordLauncher;
class NuclideField;
class TTtlFr;

// DECAY-DATA, DECAY-MON and HALF-LIFE, with the reaction dialogs.
void RegisterDecayDialogs(KeywordLauncher& launcher);

class TDecFrm : public QWidget {
    Q_OBJECT
public:
    TDecFrm(KeywordDialogContext& context, exfor::DecayKeyword keyword, QWidget* parent = nullptr);

    TTtlFr* textFrame() const { return text_; }
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
    // TDecDlg::keyword reads the keyword from here, so the subclass needs no override.
    const exfor::DecayRules& rules() const { return rules_; }
    NuclideField* nuclideBox() const { return nuclide_; }
    QComboBox* unitBox() const { return unit_; }
    QComboBox* radiationBox() const { return type_; }
    QComboBox* headingBox() const { return heading_; }

public slots:
    void newRecord();
    void addNuclide();
    void addHalfLife();
    void addType();
    void addEnergy();
    void addAbundance();
    void addRadiation();
    void addFlag();
    void addHeading();
    void searchRadiation();

private:
    // A snapshot of all inputs in CP1251, with the nuclide taken as its code rather than its shown
    // text.
    exfor::DecayFields fields() const;
    void updateButtons();
    // The piece at the caret, or the line it starts in an empty text.
    void place(const exfor::DecayPiece& piece);
    void emptyHalfLife();
    void emptyRadiation();

    KeywordDialogContext& context_;
    // Holds the keyword and the current flag, which the flag spin box mirrors.
    exfor::DecayRules rules_;
    TTtlFr* text_;
    NuclideField* nuclide_;
    QLineEdit* number_;
    QComboBox* unit_;
    QComboBox* type_;
    QLineEdit* energy_;
    QLineEdit* abundance_;
    QCheckBox* useFlag_;
    QSpinBox* flag_;
    QCheckBox* useHeading_;
    QComboBox* heading_;
    // Only one of these two groups is shown, chosen by keyword.
    QGroupBox* flagGroup_;
    QGroupBox* headingGroup_;
    QPushButton* new_;
    QPushButton* addNuclide_;
    QPushButton* addHalfLife_;
    QPushButton* addType_;
    QPushButton* addEnergy_;
    QPushButton* addAbundance_;
    QPushButton* addRadiation_;
    QPushButton* addFlag_;
    QPushButton* addHeading_;
};

class TDecDlg : public KeywordDialog {
    Q_OBJECT
public:
    TDecDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override;
    std::vector<std::string> lines() const override;
    TDecFrm* frame() const { return frame_; }
    // Writes straight into the frame, skipping the closing that done applies.
    void setLines(const std::vector<std::string>& lines) override { frame_->setLines(lines); }
    void done(int result) override;

protected:
    // Chooses the keyword; the public constructor passes Data and TDecMonDlg passes Monitor.
    TDecDlg(KeywordDialogContext& context, exfor::DecayKeyword keyword, QWidget* parent);

private:
    TDecFrm* frame_;
};

class TDecMonDlg : public TDecDlg {
    Q_OBJECT
public:
    TDecMonDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
};

class THlfFrm : public QWidget {
    Q_OBJECT
public:
    THlfFrm(KeywordDialogContext& context, QWidget* parent = nullptr);

    TTtlFr* textFrame() const { return text_; }
    std::vector<std::string> lines() const;
    void setLines(const std::vector<std::string>& lines);
    NuclideField* nuclideBox() const { return nuclide_; }
    QSpinBox* headingNumber() const { return number_; }

public slots:
    void addHeading();
    void addNuclide();
    void newRecord();

private:
    void updateButtons();

    // Default-constructed; its heading number is the source the spin box is reset from after each
    // edit.
    exfor::HalfLifeRules rules_;
    TTtlFr* text_;
    NuclideField* nuclide_;
    QSpinBox* number_;
    QPushButton* addNuclide_;
    QPushButton* new_;
};

class THlfDlg : public KeywordDialog {
    Q_OBJECT
public:
    THlfDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "HALF-LIFE"; }
    std::vector<std::string> lines() const override;
    THlfFrm* frame() const { return frame_; }
    void setLines(const std::vector<std::string>& lines) override { frame_->setLines(lines); }
    void done(int result) override;

private:
    THlfFrm* frame_;
};

} // namespace app
