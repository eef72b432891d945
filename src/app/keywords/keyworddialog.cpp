/*
 * Implements the frame shared by all keyword dialogs and the two generic dialogs built on it. The
 * constructor puts the TPnl panel in a vertical layout and wires its OK, Cancel, help and LEXFOR
 * signals. Subclasses then insert their body above the panel with setBody. request() gathers the
 * subclass's keyword, lines and modes together with the panel's insert option. done() decides
 * whether OK or Cancel may close. On the first showing, every memo and line edit gets a handler
 * that strips characters the exfor layer reports as unwritable.
 */
#include "app/keywords/keyworddialog.h"

#include "app/keywords/codedframe.h"
#include "app/keywords/textframe.h"

#include "exfor/keywords/keywordtext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace app {

KeywordDialog::KeywordDialog(KeywordDialogContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    auto* layout = new QVBoxLayout(this);
    panel_ = new TPnl(this);
    layout->addWidget(panel_);
    // The panel shows where the caret stood when the dialog was opened.
    panel_->setPosition(QString::fromStdString(context.caret.StatusText));
    connect(panel_, &TPnl::okClicked, this, &QDialog::accept);
    connect(panel_, &TPnl::cancelClicked, this, &QDialog::reject);
    // The help and LEXFOR callbacks are optional in the context. An empty std::function is skipped
    // here, because calling it would throw std::bad_function_call.
    connect(panel_, &TPnl::helpRequested, this, [this](const QString& page) {
        if (context_.showHelp)
            context_.showHelp(page);
    });
    connect(panel_, &TPnl::lexforRequested, this, [this](const QString& topic) {
        if (context_.showLexfor)
            context_.showLexfor(topic);
    });
    resize(640, 420);
}

void KeywordDialog::setBody(QWidget* body)
{
    // Index 0 puts the body above the panel, and stretch 1 gives it any extra height when the
    // dialog grows. The cast holds because the constructor set a QVBoxLayout on this dialog.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);
}

void KeywordDialog::setLines(const std::vector<std::string>& lines)
{
    // findChild returns a single TTtlFr, so only one text frame receives the lines. When the
    // dialog has no text frame, the call does nothing.
    if (auto* frame = findChild<TTtlFr*>())
        frame->setLines(lines);
}

exfor::KeywordRequest KeywordDialog::request() const
{
    exfor::KeywordRequest r;
    r.keyword = keyword();
    r.lines = lines();
    r.pointerMode = pointerMode();
    r.authorMode = authorMode();
    r.option = panel_->insertOption();
    return r;
}

void KeywordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Makes the connections run only once, because a dialog shown again would otherwise connect
    // each handler a second time and report every error twice.
    if (guarded_)
        return;
    guarded_ = true;
    exfor::Messages& messages = context_.messages;
    // Whatever is typed or pasted: the characters are taken out at once,
    // before any button copies the text towards the document.
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        connect(memo, &QPlainTextEdit::textChanged, memo, [memo, &messages, busy = std::make_shared<bool>(false)] {
            if (*busy)
                return; // the removals below change the text again
            const std::vector<std::string> bad = exfor::UnwritableCharacters(memo->toPlainText().toStdString());
            if (bad.empty())
                return;
            *busy = true;
            for (const std::string& c : bad) {
                const QString character = QString::fromStdString(c);
                const QTextDocument::FindFlags exact = QTextDocument::FindCaseSensitively;
                // Each bad character is searched case-sensitively from the start of the document,
                // and every occurrence is removed. The next search starts from the cursor left by
                // the removal.
                for (QTextCursor at = memo->document()->find(character, 0, exact); !at.isNull();
                     at = memo->document()->find(character, at, exact))
                    at.removeSelectedText();
            }
            *busy = false;
            // One message lists all removed characters, after the text has been cleaned.
            messages.error(exfor::UnwritableMessage(bad));
        });
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, edit, [edit, &messages](const QString& text) {
            const std::string utf8 = text.toStdString();
            const std::vector<std::string> bad = exfor::UnwritableCharacters(utf8);
            if (bad.empty())
                return;
            const int caret = edit->cursorPosition();
            const QString kept = QString::fromStdString(exfor::WithoutUnwritable(utf8));
            edit->setText(kept);
            // The caret is clamped to the shortened text, since its old position can lie beyond
            // the new length once characters are dropped.
            edit->setCursorPosition(std::min(caret, static_cast<int>(kept.size())));
            messages.error(exfor::UnwritableMessage(bad));
        });
}

void KeywordDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        // OK with no lines is refused unless noTitle() reports that an empty title is intended.
        // Returning without calling QDialog::done keeps the dialog open.
        if (lines().empty() && !noTitle()) {
            context_.messages.error(emptyMessage());
            return;
        }
        // A commit that returns false means nothing was written, so the dialog stays open with
        // everything typed in it.
        if (commit_ && !commit_())
            return;
    } else if (!panel_->editMode() && holdsText() && context_.messages.confirm(kCloseWithoutAdding) != exfor::Answer::Yes) {
        return;
    }
    QDialog::done(result);
}

TCodDlg::TCodDlg(KeywordDialogContext& context, const std::string& keyword, const QString& caption, const std::string& table,
    QWidget* parent)
    : KeywordDialog(context, parent), keyword_(keyword)
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("CodDlg"));
    frame_ = new TCodFrm(context.store, context.messages, this);
    // When the store has no table of that name, the frame is never given a keyword or dictionary.
    if (exfor::DictTable* t = context.store.table(table))
        frame_->setKeyword(keyword, *t);
    setBody(frame_);
}

std::vector<std::string> TCodDlg::lines() const { return frame_->textFrame()->lines(); }

TTitlDlg::TTitlDlg(KeywordDialogContext& context, const std::string& keyword, const QString& caption, QWidget* parent)
    : KeywordDialog(context, parent), keyword_(keyword)
{
    setWindowTitle(caption);
    setObjectName(QStringLiteral("TitlDlg"));
    frame_ = new TTtlFr(context.messages, this);
    frame_->setLabel(QString::fromStdString(keyword) + QStringLiteral(" :"));
    // The frame follows the author-list spacing setting that the composer also uses.
    frame_->setSpaceAfterComma(context.settings.UseSpaceInAuthorList);
    setBody(frame_);
}

std::vector<std::string> TTitlDlg::lines() const { return frame_->lines(); }

} // namespace app
