#include "app/keywords/keyworddialog.h"

#include "app/keywords/codedframe.h"
#include "app/keywords/textframe.h"

#include <QVBoxLayout>

namespace app {

KeywordDialog::KeywordDialog(KeywordDialogContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    auto* layout = new QVBoxLayout(this);
    panel_ = new TPnl(this);
    layout->addWidget(panel_);
    panel_->setPosition(QString::fromStdString(context.caret.StatusText));
    connect(panel_, &TPnl::okClicked, this, &QDialog::accept);
    connect(panel_, &TPnl::cancelClicked, this, &QDialog::reject);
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
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);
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

void KeywordDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        if (lines().empty() && !noTitle()) {
            context_.messages.error(emptyMessage());
            return;
        }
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
    frame_->setSpaceAfterComma(context.settings.UseSpaceInAuthorList);
    setBody(frame_);
}

std::vector<std::string> TTitlDlg::lines() const { return frame_->lines(); }

} // namespace app
