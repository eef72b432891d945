// The table editors as a user reaches them: "DATA..." and "COMMON" open them
// from the main window, OK writes the section in one undo step; the editor's
// buttons refuse with their messages and leave the grid as it was.
#include "mainwindow/mainwindowfixture.h"

#include "app/datatables/datatabledialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace exfor;

namespace {

const char* kTwo = "ENTRY            12345   20120309\r\n"
                   "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\n"
                   "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

class TableEditors : public testutil::MainWindowTest {
protected:
    void OpenAt(int line)
    {
        Start();
        Open(File("a.exf", kTwo));
        window->currentEditor()->setCursorPosition(line, 0);
        QApplication::processEvents();
    }
    QString Text() const { return window->currentEditor()->text(); }
    template <class T>
    static T* Child(QWidget* parent, const char* name)
    {
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The title dialog the next click opens: a heading and a unit, then OK.
    void Title(const char* heading, const char* unit)
    {
        WhenModal<app::TClmnTitlDlg>([heading, unit](app::TClmnTitlDlg* d) {
            d->frame()->setTexts(QString::fromLatin1(heading), QString::fromLatin1(unit));
            Child<QPushButton>(d, "OKBtn")->click();
        });
    }
};

TEST_F(TableEditors, DataBuildsATableAndWritesItInPlaceOfNodataInOneStep)
{
    OpenAt(11); // inside subentry 2
    const QString before = Text();
    WhenModal<app::TNewDtDlg>([this](app::TNewDtDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Data Table"));
        EXPECT_TRUE(Child<QRadioButton>(d, "CurSubRB")->isChecked());
        // Nothing to add yet.
        Child<QPushButton>(d, "RowAddBtn")->click();
        Child<QPushButton>(d, "OKBtn")->click();
        EXPECT_EQ(messages.errors, (std::vector<std::string> { kAddColumnFirst, kNoDataToInsert }));
        Title("EN - Incident energy, laboratory system", "MEV");
        Child<QPushButton>(d, "ClmnAddBtn")->click();
        Title("DATA", "MB");
        Child<QPushButton>(d, "ClmnAddBtn")->click();
        EXPECT_EQ(d->editor().columnCount(), 2);
        WhenModal<app::TCountDlg>([](app::TCountDlg* c) {
            Child<QSpinBox>(c, "CountSpin")->setValue(2);
            Child<QPushButton>(c, "OKBtn")->click();
        });
        Child<QPushButton>(d, "RowAddBtn")->click();
        ASSERT_EQ(d->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                d->model()->setData(d->model()->index(r, c), QString::number(r * 10 + c + 1), Qt::EditRole);
        EXPECT_TRUE(Child<QPushButton>(d, "UndoBtn")->isEnabled());
        Child<QPushButton>(d, "OKBtn")->click();
    });
    Trigger("Data");
    EXPECT_TRUE(messages.questions.empty());
    const QString expected = QStringLiteral("NOCOMMON\nDATA                 2          3\nEN         DATA       \nMEV        MB         \n"
                                            "         1.         2.\n        11.        12.\n        21.        22.\nENDDATA    \nENDSUBENT\n");
    EXPECT_TRUE(Text().contains(expected)) << Text().toStdString();
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(TableEditors, CommonFieldsReplaceNocommonInOneStep)
{
    OpenAt(11);
    const QString before = Text();
    WhenModal<app::TCmnDlg>([this](app::TCmnDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Input of Common Data"));
        auto* add = Child<QPushButton>(d, "AddBtn");
        EXPECT_FALSE(add->isEnabled());
        Child<QPushButton>(d, "OKBtn")->click();
        EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeNotDetermined });
        d->frame()->findChild<app::THdFrm*>()->setTexts(QStringLiteral("EN"), QStringLiteral("MEV"));
        Child<QLineEdit>(d, "ValEdt")->setText(QStringLiteral("5"));
        ASSERT_TRUE(add->isEnabled());
        add->click();
        EXPECT_TRUE(Child<QLineEdit>(d, "ValEdt")->text().isEmpty());
        EXPECT_TRUE(Child<QPushButton>(d, "DelBtn")->isEnabled());
        Child<QPushButton>(d, "OKBtn")->click();
    });
    Trigger("Common");
    const QString expected
        = QStringLiteral("ENDBIB\nCOMMON               1          3\nEN         \nMEV        \n         5.\nENDCOMMON  \nNODATA\n");
    EXPECT_TRUE(Text().contains(expected)) << Text().toStdString();
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

// The editor on its own, on a table of 18 columns and 3 rows.
class DataEditorAlone : public testutil::MainWindowTest {
protected:
    void SetUp() override
    {
        testutil::MainWindowTest::SetUp();
        ASSERT_TRUE(store.OpenStore(KESTREL_SAMPLE_DB).ok);
        DataTable t;
        for (int c = 1; c <= 18; ++c) {
            t.Headings.push_back("EN");
            t.Units.push_back("MEV");
        }
        t.Rows.assign(3, std::vector<std::string>(18, "1."));
        t.Rows[2][0] = "3.";
        t.IsEmpty = false;
        dialog = std::make_unique<app::TNewDtDlg>(store, messages, t, false, false, QStringList { "12345002" }, QString());
    }
    void Click(const char* name) { dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    TDtMd store;
    std::unique_ptr<app::TNewDtDlg> dialog;
};

TEST_F(DataEditorAlone, RefusalsLeaveTheGridAndClosingAsksAfterAChange)
{
    const DataTable before = dialog->editor().table();
    for (const char* b : { "ClmnAddBtn", "ClmnInsBtn", "ClmnCopyBtn", "ClmnLeftBtn", "RowUpBtn" })
        Click(b);
    EXPECT_EQ(messages.errors, (std::vector<std::string> { ColumnQuantityMessage(), ColumnQuantityMessage(), ColumnQuantityMessage(),
                                   kNoMoveLeft, kNoMoveUp }));
    EXPECT_EQ(dialog->editor().table(), before);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("UndoBtn"))->isEnabled());
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("SelSubRB"))->isChecked());
    EXPECT_EQ(dialog->target(), DataTarget::SelectedSubentry);

    // Delete every row from the first: one blank row stays; Undo brings them back.
    WhenModal<app::TCountDlg>([](app::TCountDlg* c) {
        c->findChild<QCheckBox*>(QStringLiteral("ToEndChBx"))->setChecked(true);
        c->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Click("RowDelBtn");
    EXPECT_EQ(dialog->model()->rowCount(), 1);
    EXPECT_EQ(dialog->editor().table().cell(1, 1), "");
    Click("UndoBtn");
    EXPECT_EQ(dialog->editor().table(), before);

    // A count that is not a number keeps the dialog open until Cancel.
    WhenModal<app::TCountDlg>([this](app::TCountDlg* c) {
        c->findChild<QLineEdit*>(QStringLiteral("CountEdt"))->setText(QStringLiteral("x"));
        c->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(messages.errors.back(), kErrorColumnCount);
        c->findChild<QPushButton*>(QStringLiteral("CnclBtn"))->click();
    });
    Click("ClmnDelBtn");
    EXPECT_EQ(dialog->editor().columnCount(), 18);

    messages.answers = { Answer::No };
    dialog->reject();
    EXPECT_EQ(messages.questions, std::vector<std::string> { kCloseWithoutSaving });
}

} // namespace
