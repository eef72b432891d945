#pragma once
// The frame every keyword dialog shares: its body above the panel TPnl, the
// closing rules ("Code is not defined", "Close without adding?") and the
// request it gives back. A dialog never writes the document; the launcher
// hands its request to the composer.
#include "app/keywords/panel.h"

#include "exfor/base/messages.h"
#include "exfor/core/keywordinsert.h"
#include "exfor/core/settings.h"
#include "exfor/dictionaries/dictionarystore.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

namespace app {

class TCodFrm;
class TTtlFr;

// What a keyword dialog may read while it is open: the dictionaries, the
// messages, the settings, the document (read only) and where the caret stands.
struct KeywordDialogContext {
    exfor::TDtMd& store;
    exfor::Messages& messages;
    exfor::Settings& settings;
    const exfor::LineSource& document;
    const exfor::SubentList& subentries;
    exfor::CursorContextResult caret;
    std::function<void(const QString& page)> showHelp;
    std::function<void(const QString& topic)> showLexfor;
    // Writes the settings file (a dialog that changes a setting keeps it at once).
    std::function<void()> saveSettings;
    // The periodic table in its nuclide-field mode: the picked text, empty when cancelled.
    std::function<QString(QWidget* parent)> searchNuclide;
    // The main window's PointerInUse: the keyword line being edited has a
    // pointer in column 11, so the REACTION pointer box starts ticked.
    bool pointerInUse = false;
};

inline constexpr const char* kCloseWithoutAdding = "Close without adding?";

class KeywordDialog : public QDialog {
    Q_OBJECT
public:
    KeywordDialog(KeywordDialogContext& context, QWidget* parent = nullptr);

    TPnl* panel() const { return panel_; }
    // The keyword and the lines the composer receives.
    virtual std::string keyword() const = 0;
    virtual std::vector<std::string> lines() const = 0;
    virtual bool pointerMode() const { return false; }
    virtual bool authorMode() const { return false; }
    virtual bool noTitle() const { return false; }
    exfor::KeywordRequest request() const;
    // What OK hands to the composer, in order (TITLE with NO TITLE gives two).
    virtual std::vector<exfor::KeywordRequest> requests() const { return { request() }; }

    // What OK does with the requests (the launcher puts them into the
    // document): false when a question ended it with nothing changed, and
    // the dialog then stays open with everything typed in it.
    void setCommit(std::function<bool()> commit) { commit_ = std::move(commit); }

    void done(int result) override;

    // The edit command fills the dialog with the lines of the block it edits:
    // by default the first text frame's memo.
    virtual void setLines(const std::vector<std::string>& lines);

protected:
    // On the first showing every text field and memo of the dialog starts
    // refusing characters the file cannot hold.
    void showEvent(QShowEvent* event) override;
    // The dialog's own part, above the panel.
    void setBody(QWidget* body);
    // The error at OK without text.
    virtual std::string emptyMessage() const { return "Code is not defined"; }
    // Whether closing otherwise would lose text.
    virtual bool holdsText() const { return !lines().empty(); }
    void setTopics(const QString& helpPage, const QString& lexforTopic) { panel_->setTopics(helpPage, lexforTopic); }

    KeywordDialogContext& context_;

private:
    TPnl* panel_;
    std::function<bool()> commit_;
    bool guarded_ = false;
};

// TCodDlg: a coded frame on one dictionary (INSTITUTE, DETECTOR, METHOD ...).
class TCodDlg : public KeywordDialog {
    Q_OBJECT
public:
    TCodDlg(KeywordDialogContext& context, const std::string& keyword, const QString& caption, const std::string& table,
        QWidget* parent = nullptr);
    std::string keyword() const override { return keyword_; }
    std::vector<std::string> lines() const override;
    TCodFrm* frame() const { return frame_; }

private:
    std::string keyword_;
    TCodFrm* frame_;
};

// TTitlDlg: free text (COMMENT, CORRECTION, CRITIQUE, INC-SPECT).
class TTitlDlg : public KeywordDialog {
    Q_OBJECT
public:
    TTitlDlg(KeywordDialogContext& context, const std::string& keyword, const QString& caption, QWidget* parent = nullptr);
    std::string keyword() const override { return keyword_; }
    std::vector<std::string> lines() const override;
    bool authorMode() const override { return keyword_ == "AUTHOR"; }
    TTtlFr* frame() const { return frame_; }

protected:
    std::string emptyMessage() const override { return "Information is not defined"; }

private:
    std::string keyword_;
    TTtlFr* frame_;
};

} // namespace app
