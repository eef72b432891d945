/*
 * A labelled memo for one keyword's text, with Clear, Compress and Spell Checking buttons and a
 * popup menu. The memo holds Unicode text, while the lines passed in and out are Windows-1251
 * bytes, converted through UTF-8 each time they cross. Most editing operations read the whole memo
 * as a KeywordText through text(), let it change the lines, and write them back with apply(). That
 * puts the caret at the end and drops the undo history, so insertAtCaret puts the caret back
 * afterwards. formatSelection and the Substitute items edit through the text cursor instead. Every
 * change to the memo re-evaluates the buttons and emits linesChanged.
 */
#include "app/keywords/textframe.h"

#include "app/ui/caseformatdialog.h"

#include "exfor/base/codepage.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace app {

namespace {

// The code page conversion goes through UTF-8, which is what QString::fromStdString and
// toStdString expect.
QString FromCp1251(const std::string& s) { return QString::fromStdString(exfor::Cp1251ToUtf8(s)); }
std::string ToCp1251(const QString& s) { return exfor::Utf8ToCp1251(s.toStdString()); }

} // namespace

TTtlFr::TTtlFr(exfor::Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    setObjectName(QStringLiteral("TtlFr"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("NmLbl"));
    layout->addWidget(label_);
    auto* row = new QHBoxLayout;
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("TtlEdt"));
    // A fixed-width font and no wrapping keep each character in its column, which the line-based
    // keyword text depends on.
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    label_->setBuddy(memo_);
    row->addWidget(memo_, 1);
    auto* buttons = new QVBoxLayout;
    clear_ = new QPushButton(QStringLiteral("Clear"));
    clear_->setObjectName(QStringLiteral("ClrBtn"));
    compress_ = new QPushButton(QStringLiteral("Compress"));
    compress_->setObjectName(QStringLiteral("CmprBtn"));
    spell_ = new QPushButton(QStringLiteral("Spell Checking"));
    spell_->setObjectName(QStringLiteral("SplChckBtn"));
    for (QPushButton* b : { clear_, compress_, spell_ })
        buttons->addWidget(b);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);

    connect(clear_, &QPushButton::clicked, this, &TTtlFr::clear);
    connect(compress_, &QPushButton::clicked, this, &TTtlFr::compress);
    connect(spell_, &QPushButton::clicked, this, &TTtlFr::spellCheck);
    // This also fires for programmatic changes such as setLines and clear, so every operation
    // below both refreshes the buttons and emits linesChanged.
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        updateButtons();
        emit linesChanged();
    });
    connect(memo_, &QWidget::customContextMenuRequested, this, &TTtlFr::showPopup);
    // Called once here because the memo starts empty, which leaves all three buttons disabled.
    updateButtons();
}

void TTtlFr::setLabel(const QString& text)
{
    label_->setText(text);
    // Screen readers get the same name as the visible label.
    memo_->setAccessibleName(text);
}

QString TTtlFr::label() const { return label_->text(); }
// An exact comparison: the label text must be exactly "AUTHOR :" with that spacing.
bool TTtlFr::authorMode() const { return label_->text() == QLatin1String("AUTHOR :"); }

std::vector<std::string> TTtlFr::lines() const
{
    std::vector<std::string> out;
    // A QTextDocument always has at least one block, so without this check an empty memo would
    // come back as one empty line instead of none.
    if (memo_->document()->isEmpty())
        return out;
    for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
        out.push_back(ToCp1251(b.text()));
    return out;
}

void TTtlFr::setLines(const std::vector<std::string>& lines)
{
    QStringList text;
    for (const std::string& l : lines)
        text << FromCp1251(l);
    // Replacing the text clears the undo buffer, as every frame operation does.
    memo_->setPlainText(text.join(QLatin1Char('\n')));
    // setPlainText leaves the cursor at the start, so operations that go through apply() end with
    // the caret after the last line.
    memo_->moveCursor(QTextCursor::End);
}

exfor::KeywordText TTtlFr::text() const
{
    exfor::KeywordText t;
    t.Lines = lines();
    t.AuthorMode = authorMode();
    return t;
}

void TTtlFr::apply(const exfor::KeywordText& text) { setLines(text.Lines); }

exfor::TextCaret TTtlFr::caret() const
{
    const QTextCursor c = memo_->textCursor();
    // Both values count from 0: the first character of the first line is {0, 0}.
    return { c.blockNumber(), c.positionInBlock() };
}

void TTtlFr::addCodeRecord(const std::string& code)
{
    exfor::KeywordText t = text();
    t.AddCodeRecord(code, messages_);
    apply(t);
}

void TTtlFr::addCodeToString(const std::string& code)
{
    exfor::KeywordText t = text();
    t.AddCodeToString(code, caret(), messages_);
    apply(t);
}

void TTtlFr::appendToLastRecord(const std::string& s, bool commaSeparated, bool insideParenthesis)
{
    exfor::KeywordText t = text();
    t.AppendToLastRecord(s, commaSeparated, insideParenthesis);
    apply(t);
}

void TTtlFr::insertAtCaret(const std::string& s)
{
    exfor::KeywordText t = text();
    const QTextCursor c = memo_->textCursor();
    // The selection, over as many lines as it takes, goes first.
    auto caretOf = [this](int position) {
        const QTextBlock b = memo_->document()->findBlock(position);
        return exfor::TextCaret { b.blockNumber(), position - b.position() };
    };
    const exfor::TextCaret at = caretOf(c.selectionStart());
    // With no selection both ends are the same, so selected is 0 and nothing is replaced.
    const int selected = t.Offset(caretOf(c.selectionEnd())) - t.Offset(at);
    const exfor::TextCaret after = t.InsertAtCaret(s, at, selected);
    apply(t);
    // apply() moved the cursor to the end, so the caret is rebuilt from the line and column that
    // InsertAtCaret returns.
    QTextCursor moved(memo_->document()->findBlockByNumber(after.line));
    moved.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, after.column);
    memo_->setTextCursor(moved);
}

void TTtlFr::formatSelection(exfor::CaseMode mode)
{
    QTextCursor c = memo_->textCursor();
    // Without a selection there is nothing to convert, and the menu item is disabled in that case
    // anyway.
    if (!c.hasSelection())
        return;
    // Lines of a selection are separated by U+2029, which the code page cannot hold.
    std::vector<std::string> pieces;
    for (const QString& piece : c.selectedText().split(QChar::ParagraphSeparator))
        pieces.push_back(ToCp1251(piece));
    QStringList converted;
    for (const std::string& piece : exfor::FormatCaseLines(pieces, mode))
        converted << FromCp1251(piece);
    // Inserting through the cursor replaces only the selection, and the change stays on the undo
    // stack, unlike the operations that go through apply().
    c.insertText(converted.join(QLatin1Char('\n')));
}

void TTtlFr::addRecord(const std::string& s)
{
    exfor::KeywordText t = text();
    t.AddRecord(s);
    apply(t);
}

// The memo becomes empty, so textChanged disables all three buttons.
void TTtlFr::clear() { memo_->setPlainText(QString()); }

void TTtlFr::compress()
{
    exfor::KeywordText t = text();
    // spaceAfterComma_ is false until setSpaceAfterComma changes it.
    t.Compress(spaceAfterComma_);
    apply(t);
}

void TTtlFr::spellCheck()
{
    compress();
    messages_.inform("Spell Checking: the spelling check is not available in this version of Kestrel yet; the text was compressed.");
}

void TTtlFr::setFrameEnabled(bool on)
{
    label_->setEnabled(on);
    memo_->setEnabled(on);
    for (QPushButton* b : { clear_, compress_, spell_ })
        b->setEnabled(on);
    // The memo is enabled before this call because updateButtons reads its enabled state; an empty
    // memo disables the buttons again.
    if (on)
        updateButtons();
}

void TTtlFr::updateButtons()
{
    const bool any = !memo_->document()->isEmpty();
    for (QPushButton* b : { clear_, compress_, spell_ })
        b->setEnabled(any && memo_->isEnabled());
}

void TTtlFr::showPopup(const QPoint& at)
{
    const bool any = !memo_->document()->isEmpty();
    const bool selection = memo_->textCursor().hasSelection();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopMn"));
    menu.addAction(QStringLiteral("Compress"), this, &TTtlFr::compress)->setEnabled(any);
    menu.addAction(QStringLiteral("Case Format..."), this, [this] {
        CaseFormatDialog dialog(this);
        // A negative choice means nothing was picked, so the selection is left as it is.
        if (dialog.exec() == QDialog::Accepted && dialog.choice() >= 0)
            formatSelection(static_cast<exfor::CaseMode>(dialog.choice()));
    })->setEnabled(selection);
    QMenu* substitute = menu.addMenu(QStringLiteral("Substitute"));
    for (const char* word : exfor::kSubstituteWords)
        substitute->addAction(QString::fromLatin1(word), this, [this, word] {
            // The selection goes, the word comes in, the caret stays where it was.
            QTextCursor c = memo_->textCursor();
            c.removeSelectedText();
            const int caret = c.position();
            c.insertText(QString::fromLatin1(word));
            // The caret goes back to where the word starts: with the caret at 5, inserting "ABC"
            // fills 5 to 8 and the cursor returns to 5.
            c.setPosition(caret);
            memo_->setTextCursor(c);
        });
    menu.addAction(QStringLiteral("Copy"), memo_, &QPlainTextEdit::copy)->setEnabled(selection);
    menu.addAction(QStringLiteral("Cut"), memo_, &QPlainTextEdit::cut)->setEnabled(selection);
    menu.addAction(QStringLiteral("Paste"), memo_, &QPlainTextEdit::paste)->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("Clear"), this, &TTtlFr::clear)->setEnabled(any);
    // After setLines or apply() there is no undo history, so Undo stays disabled until the user
    // types.
    menu.addAction(QStringLiteral("Undo"), memo_, &QPlainTextEdit::undo)->setEnabled(any && memo_->document()->isUndoAvailable());
    // at is in the memo's own coordinates, and exec shows the menu modally until a choice is made
    // or the menu is dismissed.
    menu.exec(memo_->mapToGlobal(at));
}

} // namespace app
