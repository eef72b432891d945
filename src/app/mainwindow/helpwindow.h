#pragma once
// The help window: the contents and a search of a help folder on the left,
// the page on the right. What the contents hold and what a search finds is
// HelpIndex's business; the window only shows it.
#include "exfor/mainwindow/helpindex.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace app {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window on the pages of folder, showing the first one.
    explicit HelpWindow(const QString& folder, const QString& title = QStringLiteral("Kestrel Help"), QWidget* parent = nullptr);

    // Shows file of the folder ("page.html", "page.html#part"); false, and
    // the page stays, when the folder has no such file.
    bool showPage(const QString& file);
    // The page shown, relative to the folder, without its "#part".
    QString currentPage() const;

    // Fills the results of the Search page, as typing does.
    void search(const QString& text);
    int resultCount() const;

private:
    void pageChanged(const QUrl& url);
    void showResult(int row);

    exfor::HelpIndex index_;
    QString folder_;
    QTabWidget* tabs_;
    QTreeWidget* contents_;
    QLineEdit* searchEdit_;
    QListWidget* results_;
    QTextBrowser* browser_;
    QString current_;
    QString query_; // of the results shown
};

} // namespace app
