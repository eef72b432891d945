/*
 * Declares one KeywordDialog subclass for each of the six bibliography keywords and the frame
 * widget that each one shows as its body. A frame holds a text frame and its input controls; each
 * button slot copies the text, edits it with a rule from exfor/keywords/bibliography.h and applies
 * it back. The dialogs report the frame's lines and their keyword, and TTtlDlg also checks the
 * title before accepting. The history and status frames depend on a dictionary table and keep a
 * rules object only when that table exists.
 */
#pragma once
// The TITLE, AUTHOR, EXP-YEAR, HISTORY, STATUS and FLAG dialogs: each a frame
// (which the wizards may embed) above the panel. The frames only wire the
// rules of exfor/keywords/bibliography.h to their widgets.
#include "app/keywords/keyworddialog.h"

#include "exfor/keywords/bibliography.h"

#include <QWidget>

#include <functional>
#include <memory>

// Only pointers to these widgets are held, so forward declarations suffice.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

class TCodFrm;
class TTtlFr;

// TTitFrm: TITLE, or with "NO TITLE" a COMMENT in its place.
class TTitFrm : public QWidget {
    Q_OBJECT
public:
    TTitFrm(exfor::Messages& messages, QWidget* parent = nullptr);
    exfor::TitleInput input() const;
    // The child frames and the box are exposed so that code embedding the frame can read or fill
    // them.
    TTtlFr* titleFrame() const { return title_; }
    TTtlFr* commentFrame() const { return comment_; }
    QCheckBox* noTitleBox() const { return noTitle_; }

private:
    QCheckBox* noTitle_;
    TTtlFr* title_;
    TTtlFr* comment_;
};

// TAuthFrm: the author list, Cyrillic names converted, a collaboration added.
class TAuthFrm : public QWidget {
    Q_OBJECT
public:
    // saveSettings writes the settings file when "Use spaces between Authors" changes.
    TAuthFrm(exfor::Messages& messages, exfor::Settings& settings, std::function<void()> saveSettings,
        QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    TTtlFr* textFrame() const { return frame_; }

public slots:
    void convertCyrillic();
    void addCollaboration();

private:
    // A reference to the caller's settings, which must outlive the frame.
    exfor::Settings& settings_;
    // May be empty; the checkbox then changes only the in-memory settings.
    std::function<void()> saveSettings_;
    TTtlFr* frame_;
    QLineEdit* collaboration_;
};

// TYearFrm: "(YYYY)" records.
class TYearFrm : public QWidget {
    Q_OBJECT
public:
    TYearFrm(exfor::Messages& messages, QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    TTtlFr* textFrame() const { return frame_; }

public slots:
    void newRecord();

private:
    TTtlFr* frame_;
    QLineEdit* year_;
    QPushButton* new_;
};

// THistFrm: dated history codes "(YYYYMMDDC)" of dictionary 15.
class THistFrm : public QWidget {
    Q_OBJECT
public:
    // table: the history codes, open for the frame's life.
    THistFrm(exfor::Messages& messages, exfor::DictTable* table, QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    TTtlFr* textFrame() const { return frame_; }
    QDateEdit* datePicker() const { return date_; }
    // An editable combo box listing the table's code names, with no typed entries added to the
    // list.
    QComboBox* box() const { return box_; }

public slots:
    void newCode();

private:
    exfor::Messages& messages_;
    // Null when no table was given; newCode then returns at once.
    std::unique_ptr<exfor::HistoryRules> rules_;
    TTtlFr* frame_;
    QDateEdit* date_;
    QComboBox* box_;
    QPushButton* new_;
};

// TStatFrm: status codes with the data source and the subaccession.
class TStatFrm : public QWidget {
    Q_OBJECT
public:
    TStatFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    TCodFrm* codedFrame() const { return coded_; }

public slots:
    void addInformation();
    void addSubaccessionToString();
    void newSubaccessionRecord();

private:
    exfor::Messages& messages_;
    // Null when the store has no StTbl table.
    std::unique_ptr<exfor::CodedFrameRules> rules_;
    TCodFrm* coded_;
    QComboBox* source_;
    // The figure or table number, limited to kSourceNumberMin..kSourceNumberMax.
    QSpinBox* number_;
    QLineEdit* subentry_;
    QPushButton* toString_;
    QPushButton* record_;
};

// TFlgFrm: numbered flags "(N.) comment".
class TFlgFrm : public QWidget {
    Q_OBJECT
public:
    TFlgFrm(exfor::Messages& messages, QWidget* parent = nullptr);
    std::vector<std::string> lines() const;
    TTtlFr* textFrame() const { return frame_; }

public slots:
    void addFlag();

private:
    TTtlFr* frame_;
    QSpinBox* flag_;
    QLineEdit* comment_;
};

class TTtlDlg : public KeywordDialog {
    Q_OBJECT
public:
    TTtlDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    // Each dialog's keyword matches the one it is registered under in RegisterBibliographyDialogs.
    std::string keyword() const override { return "TITLE"; }
    std::vector<std::string> lines() const override;
    // Reports the state of the NO TITLE box.
    bool noTitle() const override;
    std::vector<exfor::KeywordRequest> requests() const override;
    void done(int result) override;
    // Fills the title frame only.
    void setLines(const std::vector<std::string>& lines) override;
    TTitFrm* frame() const { return frame_; }

protected:
    // The same message done() shows when the title is not defined.
    std::string emptyMessage() const override { return exfor::kTitleNotDefined; }
    // True when either the title or the comment frame has lines.
    bool holdsText() const override;

private:
    TTitFrm* frame_;
};

class TAuthDlg : public KeywordDialog {
    Q_OBJECT
public:
    TAuthDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "AUTHOR"; }
    std::vector<std::string> lines() const override { return frame_->lines(); }
    // AUTHOR is the only dialog here that reports author mode.
    bool authorMode() const override { return true; }
    TAuthFrm* frame() const { return frame_; }

private:
    TAuthFrm* frame_;
};

class TYearDlg : public KeywordDialog {
    Q_OBJECT
public:
    TYearDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "EXP-YEAR"; }
    std::vector<std::string> lines() const override { return frame_->lines(); }
    TYearFrm* frame() const { return frame_; }

private:
    TYearFrm* frame_;
};

class THistDlg : public KeywordDialog {
    Q_OBJECT
public:
    THistDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    // Closes HistTbl, which the constructor opens.
    ~THistDlg() override;
    std::string keyword() const override { return "HISTORY"; }
    std::vector<std::string> lines() const override { return frame_->lines(); }
    THistFrm* frame() const { return frame_; }

private:
    THistFrm* frame_;
};

class TStatDlg : public KeywordDialog {
    Q_OBJECT
public:
    TStatDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "STATUS"; }
    std::vector<std::string> lines() const override { return frame_->lines(); }
    TStatFrm* frame() const { return frame_; }

private:
    TStatFrm* frame_;
};

class TFlgDlg : public KeywordDialog {
    Q_OBJECT
public:
    TFlgDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "FLAG"; }
    std::vector<std::string> lines() const override { return frame_->lines(); }
    TFlgFrm* frame() const { return frame_; }

private:
    TFlgFrm* frame_;
};

} // namespace app
