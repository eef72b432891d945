/*
 * Builds a help window over a folder: a contents tree and a search tab on the left, a text browser
 * on the right. Choosing a contents item or a search result calls showPage, which sets the
 * browser's source. The browser's sourceChanged then reaches pageChanged, which records current_
 * and selects the matching contents item. search fills the result list and stores query_.
 * showResult later uses query_ to move to the query's earliest word in the page.
 */
#include "app/mainwindow/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace app {

namespace {

// Each contents item and result item keeps its page's file name (with any "#part") under this
// role.
constexpr int kFileRole = Qt::UserRole;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

HelpWindow::HelpWindow(const QString& folder, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), index_(exfor::HelpIndex::Load(folder.toStdString())), folder_(QDir(folder).absolutePath())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(title);

    contents_ = new QTreeWidget;
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(QStringLiteral("Contents"));
    contents_->setHeaderHidden(true);
    // The index nests a page at most one level below the one before it.
    std::vector<QTreeWidgetItem*> parents;
    for (const exfor::HelpEntry& e : index_.entries()) {
        // parents holds the latest item at each depth, and a level deeper than one below the
        // previous entry is clamped. For levels 0,1,1,0: A is top-level, giving [A]; B becomes A's
        // child, giving [A,B]; C resizes to [A] and then gives [A,C]; D resizes to [] and becomes
        // top-level.
        const std::size_t level = std::min(static_cast<std::size_t>(e.level), parents.size());
        auto* item = level == 0 ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents[level - 1]);
        item->setText(0, Text(e.title));
        item->setData(0, kFileRole, Text(e.file));
        parents.resize(level);
        parents.push_back(item);
    }
    contents_->expandAll();

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* label = new QLabel(QStringLiteral("&Words to look for:"));
    searchEdit_ = new QLineEdit;
    searchEdit_->setObjectName(QStringLiteral("HelpSearchEdt"));
    searchEdit_->setAccessibleName(QStringLiteral("Search the help"));
    searchEdit_->setClearButtonEnabled(true);
    label->setBuddy(searchEdit_);
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("HelpResults"));
    results_->setAccessibleName(QStringLiteral("Pages found"));
    results_->setWordWrap(true);
    searchLayout->addWidget(label);
    searchLayout->addWidget(searchEdit_);
    searchLayout->addWidget(results_, 1);

    tabs_ = new QTabWidget;
    tabs_->addTab(contents_, QStringLiteral("Contents"));
    tabs_->addTab(searchPage, QStringLiteral("Search"));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setAccessibleName(QStringLiteral("Help page"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({ folder_ });

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 260, 640 });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(900, 600);

    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item can be null when no item becomes current.
        if (item)
            showPage(item->data(0, kFileRole).toString());
    });
    connect(searchEdit_, &QLineEdit::textChanged, this, &HelpWindow::search);
    // Enter goes to the first page found.
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
        // Searching again before choosing row 0 matters because search leaves no row current. Row
        // 0 then always changes the row, and currentRowChanged reaches showResult.
        search(searchEdit_->text());
        if (results_->count() > 0) {
            results_->setCurrentRow(0);
            results_->setFocus();
        }
    });
    connect(results_, &QListWidget::currentRowChanged, this, &HelpWindow::showResult);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    // Find switches to the Search tab and selects the typed words so they can be replaced.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        tabs_->setCurrentIndex(1);
        searchEdit_->setFocus();
        searchEdit_->selectAll();
    });
    // Back and Forward walk the browser's own history of shown pages.
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, browser_, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, browser_, &QTextBrowser::forward);

    if (index_.empty())
        browser_->setPlainText(QStringLiteral("There are no help pages in %1.").arg(QDir::toNativeSeparators(folder_)));
    else
        contents_->setCurrentItem(contents_->topLevelItem(0));
}

bool HelpWindow::showPage(const QString& file)
{
    const QString name = file.section(QLatin1Char('#'), 0, 0);
    // Only the first '#' splits the name. For "a.html#b#c", name is "a.html" and part is "b#c".
    const QString part = file.section(QLatin1Char('#'), 1);
    const QDir dir(folder_);
    const QString path = dir.absoluteFilePath(name);
    const QString relative = dir.relativeFilePath(path);
    // Both ".." tests refuse a name that resolves outside folder_, such as "../x.html". The isFile
    // test also refuses missing files and directories, and the browser then keeps its page.
    if (name.isEmpty() || relative == QStringLiteral("..") || relative.startsWith(QStringLiteral("../")) || !QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    if (!part.isEmpty())
        url.setFragment(part);
    browser_->setSource(url);
    return true;
}

QString HelpWindow::currentPage() const { return current_; }

void HelpWindow::pageChanged(const QUrl& url)
{
    // Local pages are made relative to the folder, so they compare equal to the file names in the
    // contents items. Other URLs keep their full text without the fragment.
    current_ = url.isLocalFile() ? QDir(folder_).relativeFilePath(url.toLocalFile()) : url.toString(QUrl::RemoveFragment);
    // The contents follow the links; choosing the item again would reload the page.
    const QSignalBlocker block(contents_);
    // When no item matches, the current contents item stays as it was.
    for (QTreeWidgetItemIterator it(contents_); *it; ++it)
        if ((*it)->data(0, kFileRole).toString() == current_) {
            contents_->setCurrentItem(*it);
            break;
        }
}

void HelpWindow::search(const QString& text)
{
    // search can be called from outside, so the edit box is updated with its signals blocked.
    // Otherwise textChanged would run search a second time.
    if (searchEdit_->text() != text) {
        const QSignalBlocker block(searchEdit_);
        searchEdit_->setText(text);
    }
    tabs_->setCurrentIndex(1);
    query_ = text;
    // Blocking the list stops clear() and the new items from firing currentRowChanged and showing
    // a page. No row is current afterwards.
    const QSignalBlocker block(results_);
    results_->clear();
    for (const exfor::HelpHit& h : index_.Search(text.toStdString())) {
        auto* item = new QListWidgetItem(Text(h.title) + QLatin1Char('\n') + Text(h.snippet), results_);
        item->setData(kFileRole, Text(h.file));
    }
    results_->setCurrentItem(nullptr);
}

int HelpWindow::resultCount() const { return results_->count(); }

void HelpWindow::showResult(int row)
{
    const QListWidgetItem* item = results_->item(row);
    if (!item || !showPage(item->data(kFileRole).toString()))
        return;
    // The word of the query that comes first in the page, as the snippet shows it.
    QTextCursor first;
    QString firstWord;
    // QTextDocument::find with no flags matches without regard to case. For the query "energy
    // flux", with "flux" at position 40 and "energy" at 100, firstWord becomes "flux".
    for (const QString& word : query_.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QTextCursor c = browser_->document()->find(word);
        if (!c.isNull() && (first.isNull() || c.selectionStart() < first.selectionStart())) {
            first = c;
            firstWord = word;
        }
    }
    // The browser's find searches forward from its cursor, so the cursor goes to the start first.
    // The first match is then selected and scrolled into view.
    browser_->moveCursor(QTextCursor::Start);
    if (!firstWord.isEmpty())
        browser_->find(firstWord);
}

} // namespace app
