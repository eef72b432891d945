#pragma once
// The reference keyword dialogs: REFERENCE ("Reference Input"), REL-REF and
// MONIT-REF, and the frames they share: the reference composer TRfrnBsFrm,
// the data library TDtLbrFrm and the subaccession/author/reference frame
// TInfRefFrm. What they compose is exfor/keywords/reference.h's.
#include "app/keywords/keyworddialog.h"

#include "exfor/keywords/reference.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app {

class TTtlFr;

// The reference composer: type, code, volume, issue, page, date, author, number.
class TRfrnBsFrm : public QWidget {
    Q_OBJECT
public:
    TRfrnBsFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);

    // The type list read afresh, the fourth type selected.
    void initialise();
    // "New Record": the reference from the fields, saying what is wrong.
    bool compose();
    const exfor::ReferenceComposer& rules() const { return rules_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* codeBox() const { return code_; }
    QPushButton* newButton() const { return new_; }

signals:
    void newRecord();

public slots:
    void typeChanged(int index);
    void search();

private:
    int dictNum() const;
    void updateFields();

    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    exfor::ReferenceComposer rules_;
    QComboBox* type_;
    QComboBox* code_;
    QLabel* codeLabel_;
    QPushButton* find_;
    QLineEdit *volume_, *issue_, *page_, *date_, *author_, *number_;
    QPushButton* new_;
};

// The data library: a library of dictionary 144, its version, material and date.
class TDtLbrFrm : public QWidget {
    Q_OBJECT
public:
    TDtLbrFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);
    bool compose();
    const std::string& reference() const { return rules_.reference(); }
    QComboBox* codeBox() const { return code_; }
    QLineEdit* dateEdit() const { return date_; }
    QPushButton* newButton() const { return new_; }

signals:
    void newRecord();

public slots:
    void search();

private:
    exfor::TDtMd& store_;
    exfor::Messages& messages_;
    exfor::LibraryComposer rules_;
    QComboBox* code_;
    QLineEdit *version_, *material_, *date_;
    QPushButton* new_;
};

// The subaccession, author and reference fields of REL-REF and MONIT-REF.
class TInfRefFrm : public QWidget {
    Q_OBJECT
public:
    TInfRefFrm(exfor::TDtMd& store, exfor::Messages& messages, QWidget* parent = nullptr);
    void initialise();
    // The piece of the page whose "New Record" was pressed, or nullopt (the piece is cleared).
    std::optional<std::string> composePiece(bool library);
    const std::string& piece() const { return piece_; }
    TRfrnBsFrm* standard() const { return standard_; }
    TDtLbrFrm* library() const { return library_; }
    QTabWidget* pages() const { return pages_; }
    QLineEdit* subaccession() const { return sub_; }
    QLineEdit* author() const { return author_; }

signals:
    // "Add" of the subaccession or author: the piece to append.
    void pieceAdded(const std::string& piece);
    void newRecord(bool library);

private:
    TRfrnBsFrm* standard_;
    TDtLbrFrm* library_;
    QTabWidget* pages_;
    QLineEdit* sub_;
    QLineEdit* author_;
    std::string piece_;
};

// TRfrnDlg "Reference Input".
class TRfrnDlg : public KeywordDialog {
    Q_OBJECT
public:
    TRfrnDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "REFERENCE"; }
    std::vector<std::string> lines() const override;
    TTtlFr* frame() const { return frame_; }
    TRfrnBsFrm* composer() const { return composer_; }
    QLineEdit* doiEdit() const { return doi_; }
    QPushButton* doiButton() const { return addDoi_; }

private:
    TTtlFr* frame_;
    TRfrnBsFrm* composer_;
    QLineEdit* doi_;
    QPushButton* addDoi_;
};

// REL-REF and MONIT-REF: a coded prefix (relation code, heading) before the
// pieces of the shared subaccession, author and reference frame.
class TPrefixRefDlg : public KeywordDialog {
    Q_OBJECT
public:
    std::vector<std::string> lines() const override;
    TTtlFr* frame() const { return frame_; }
    TInfRefFrm* fields() const { return fields_; }

protected:
    struct Layout {
        const char* keyword, *title, *objectName, *boxName, *boxAccessible, *buttonName, *group;
    };
    TPrefixRefDlg(KeywordDialogContext& context, const Layout& layout, QWidget* parent);
    // Fills the box and connects it; called by the derived constructor, whose rules exist by then.
    void start(const std::vector<std::string>& names);
    // "Add": the prefix as a line left open; false (said) when it does not resolve.
    virtual bool addPrefix(const std::string& boxText, exfor::KeywordText& memo) = 0;
    // "New Record": the line of a composed piece; nullopt (said) when the prefix does not resolve.
    virtual std::optional<std::string> line(const std::string& boxText, const std::string& piece) = 0;

    QComboBox* box_;
    QPushButton* add_;

private:
    TTtlFr* frame_;
    TInfRefFrm* fields_;
};

// TRelRefDlg "Input of Related Reference Information".
class TRelRefDlg : public TPrefixRefDlg {
    Q_OBJECT
public:
    TRelRefDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "REL-REF"; }
    QComboBox* relationBox() const { return box_; }
    QPushButton* relationButton() const { return add_; }

private:
    bool addPrefix(const std::string& boxText, exfor::KeywordText& memo) override;
    std::optional<std::string> line(const std::string& boxText, const std::string& piece) override;
    exfor::RelatedReferenceRules rules_;
};

// TMntRefDlg "Information Input about Source Reference for Standrad Data".
class TMntRefDlg : public TPrefixRefDlg {
    Q_OBJECT
public:
    TMntRefDlg(KeywordDialogContext& context, QWidget* parent = nullptr);
    std::string keyword() const override { return "MONIT-REF"; }
    QComboBox* headingBox() const { return box_; }
    QPushButton* headingButton() const { return add_; }

private:
    bool addPrefix(const std::string& boxText, exfor::KeywordText& memo) override;
    std::optional<std::string> line(const std::string& boxText, const std::string& piece) override;
    exfor::MonitorReferenceRules rules_;
};

} // namespace app
