// The table editors as a user reaches them: "DATA..." and "COMMON" open them
// from the main window, OK writes the section in one undo step; the editor's
// buttons refuse with their messages and leave the grid as it was.
#include "mainwindow/mainwindowfixture.h"

#include "app/datatables/datatabledialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace exfor;

namespace {

const char* kTwo = "ENTRY            12345   20120309\r\n"
                   "SUBENT        12345001   20120309\r\nBIB\r\nTITLE      A title\r\nENDBIB\r\nNOCOMMON\r\nNODATA\r\nENDSUBENT\r\n"
                   "SUBENT        12345002   20120309\r\nBIB\r\nREACTION   (26-FE-56(N,G)26-FE-57,,SIG)\r\nENDBIB\r\n"
                   "NOCOMMON\r\nNODATA\r\nENDSUBENT\r\nENDENTRY\r\n";

// Runs one step on a dialog of type T each time it shows: a dialog that a
// question's Cancel shows again gets the next step; a showing more than
// the steps fails and closes it.
template <class T>
class EachShowing : public QObject {
public:
    // Filtering on qApp sees the events of every object, so a dialog of type T is caught wherever
    // it is created.
    explicit EachShowing(std::vector<std::function<void(T*)>> steps) : steps_(std::move(steps)) { qApp->installEventFilter(this); }
    ~EachShowing() override
    {
        qApp->removeEventFilter(this);
        // Every step must have run by the time the filter goes out of scope.
        EXPECT_EQ(next_, steps_.size()) << "the dialog showed fewer times than expected";
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Show events sent by the application itself count, not those from the window system,
        // and only for a T.
        T* dialog = event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<T*>(watched) : nullptr;
        if (!dialog)
            return false;
        if (next_ < steps_.size()) {
            std::function<void(T*)> step = steps_[next_++];
            // The step runs from a zero timer, after show returns and the dialog's own event loop
            // is running, so it can press buttons that close the dialog. With the dialog as
            // context, the timer is dropped if the dialog is gone.
            QTimer::singleShot(0, dialog, [step, dialog] { step(dialog); });
        } else {
            ADD_FAILURE() << "the dialog showed once more than expected";
            // Rejecting the extra showing ends its event loop so the test does not hang.
            QTimer::singleShot(0, dialog, [dialog] { dialog->done(QDialog::Rejected); });
        }
        // The event always goes on, so the dialog still shows.
        return false;
    }

private:
    std::vector<std::function<void(T*)>> steps_;
    std::size_t next_ = 0;
};

class TableEditors : public testutil::MainWindowTest {
protected:
    // Opens kTwo in a fresh window and puts the cursor at the start of the given line, counted
    // from 0.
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
        // Widgets are looked up by object name; a missing one is reported and null is returned.
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The title dialog the next click opens: a heading and a unit, then OK.
    void Title(const char* heading, const char* unit)
    {
        // The heading and unit are set through the dialog's frame before OK, so the column button
        // that opened it receives them.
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
        // The count dialog sets how many rows to add; 2 added to the single row the table starts
        // with give 3.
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
    // NODATA gives way to the table without any question.
    EXPECT_TRUE(messages.questions.empty());
    // NOCOMMON stays, and the DATA section stands where NODATA was, with values right-aligned and
    // points added.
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
        // Add stays disabled until a heading and a value are given.
        EXPECT_FALSE(add->isEnabled());
        // OK with no field yet refuses with kCodeNotDetermined, and the steps go on in the same
        // dialog.
        Child<QPushButton>(d, "OKBtn")->click();
        EXPECT_EQ(messages.errors, std::vector<std::string> { kCodeNotDetermined });
        d->frame()->findChild<app::THdFrm*>()->setTexts(QStringLiteral("EN"), QStringLiteral("MEV"));
        Child<QLineEdit>(d, "ValEdt")->setText(QStringLiteral("5"));
        ASSERT_TRUE(add->isEnabled());
        add->click();
        // A successful Add clears the value box for the next field and enables Delete.
        EXPECT_TRUE(Child<QLineEdit>(d, "ValEdt")->text().isEmpty());
        EXPECT_TRUE(Child<QPushButton>(d, "DelBtn")->isEnabled());
        Child<QPushButton>(d, "OKBtn")->click();
    });
    Trigger("Common");
    // The COMMON section replaces NOCOMMON between ENDBIB and NODATA, with N2 of 3 and the value 5
    // written as "5.".
    const QString expected
        = QStringLiteral("ENDBIB\nCOMMON               1          3\nEN         \nMEV        \n         5.\nENDCOMMON  \nNODATA\n");
    EXPECT_TRUE(Text().contains(expected)) << Text().toStdString();
    window->currentEditor()->undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(TableEditors, CommonColumnButtonsFollowTheGridsCurrentColumn)
{
    OpenAt(11);
    const QString before = Text();
    // Reads the headings of the grid held by the frame's rules, in column order.
    auto headings = [](app::TCmnDlg* d) {
        std::vector<std::string> h;
        for (const TCmnRec& r : d->frame()->rules().grid())
            h.push_back(r.Heading);
        return h;
    };
    WhenModal<app::TCmnDlg>([&](app::TCmnDlg* d) {
        auto* frame = d->frame()->findChild<app::THdFrm*>();
        const std::pair<const char*, const char*> fields[] = { { "EN", "MEV" }, { "HL", "SEC" }, { "E", "MEV" } };
        for (const auto& [heading, unit] : fields) {
            frame->setTexts(QString::fromLatin1(heading), QString::fromLatin1(unit));
            Child<QLineEdit>(d, "ValEdt")->setText(QStringLiteral("1"));
            // After the three Adds the headings stand in the order they were added.
            Child<QPushButton>(d, "AddBtn")->click();
        }
        EXPECT_EQ(headings(d), (std::vector<std::string> { "EN", "HL", "E" }));
        auto* grid = Child<QTableWidget>(d, "CmnGrd");
        // Two Left keys from the last column: Delete takes the first.
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Left);
        EXPECT_EQ(grid->currentColumn(), 0);
        Child<QPushButton>(d, "DelBtn")->click();
        EXPECT_EQ(headings(d), (std::vector<std::string> { "HL", "E" }));
        EXPECT_FALSE(Child<QPushButton>(d, "LeftBtn")->isEnabled());
        // A click on the second column's title: Move Left moves that one.
        QHeaderView* header = grid->horizontalHeader();
        // The middle of the second column's header section, in header viewport coordinates.
        const QPoint middle(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(grid->currentColumn(), 1);
        EXPECT_TRUE(Child<QPushButton>(d, "LeftBtn")->isEnabled());
        // Move Left carries the current column with it, to column 0.
        Child<QPushButton>(d, "LeftBtn")->click();
        EXPECT_EQ(headings(d), (std::vector<std::string> { "E", "HL" }));
        EXPECT_EQ(grid->currentColumn(), 0);
        // Insert goes before the current column too.
        QTest::keyClick(grid, Qt::Key_Right);
        frame->setTexts(QStringLiteral("EN"), QStringLiteral("MEV"));
        Child<QLineEdit>(d, "ValEdt")->setText(QStringLiteral("2"));
        Child<QPushButton>(d, "InsBtn")->click();
        EXPECT_EQ(headings(d), (std::vector<std::string> { "E", "EN", "HL" }));
        // Cancel with fields in the grid asks first; No keeps the dialog.
        messages.answers = { Answer::No, Answer::Yes };
        Child<QPushButton>(d, "CnclBtn")->click();
        EXPECT_TRUE(d->isVisible());
        Child<QPushButton>(d, "CnclBtn")->click();
    });
    Trigger("Common");
    EXPECT_EQ(messages.questions, (std::vector<std::string> { "Close without adding?", "Close without adding?" }));
    // The dialog closed by Cancel, so nothing was written.
    EXPECT_EQ(Text(), before);
}

TEST_F(TableEditors, CancelAtTheInputModeQuestionReturnsToTheDialog)
{
    OpenAt(11);
    auto field = [this](app::TCmnDlg* d, const char* value) {
        d->frame()->findChild<app::THdFrm*>()->setTexts(QStringLiteral("EN"), QStringLiteral("MEV"));
        Child<QLineEdit>(d, "ValEdt")->setText(QString::fromLatin1(value));
        Child<QPushButton>(d, "AddBtn")->click();
    };
    {
        // First showing: one field with value 5 and OK write a COMMON section into subentry
        // 12345002, which had none.
        EachShowing<app::TCmnDlg> once({ [&](app::TCmnDlg* d) {
            field(d, "5");
            Child<QPushButton>(d, "OKBtn")->click();
        } });
        Trigger("Common");
    }
    const QString withCommon = Text();
    ASSERT_TRUE(withCommon.contains(QStringLiteral("COMMON               1          3\nEN         \nMEV        \n         5.\n")));
    {
        EachShowing<app::TCmnDlg> twice({ [&](app::TCmnDlg* d) {
                                             field(d, "7");
                                             // A COMMON section now exists, so OK asks how to
                                             // input. The choice -1 cancels, and the dialog shows
                                             // again with its grid kept.
                                             messages.choices = { -1 };
                                             Child<QPushButton>(d, "OKBtn")->click();
                                         },
            [&](app::TCmnDlg* d) {
                // Back in the dialog with the field typed; Add columns this time.
                EXPECT_EQ(d->frame()->rules().grid(), (std::vector<TCmnRec> { { "EN", "MEV", "7." } }));
                EXPECT_EQ(Text(), withCommon);
                // Choice 1 adds the typed field as a further column, giving two EN fields.
                messages.choices = { 1 };
                Child<QPushButton>(d, "OKBtn")->click();
            } });
        Trigger("Common");
    }
    // The first COMMON went in without a choice, and each OK of the second round showed one.
    ASSERT_EQ(messages.choicesShown.size(), 2u);
    EXPECT_EQ(messages.choicesShown[0].caption, "COMMON Input Mode");
    EXPECT_TRUE(Text().contains(QStringLiteral("COMMON               2          3\nEN         EN         \n"))) << Text().toStdString();

    // DATA: "End of File" into a last subentry that holds DATA asks; Cancel
    // returns to the table.
    auto table = [this](app::TNewDtDlg* d) {
        // End of File sends the table to the last subentry, 12345002, which now holds COMMON and
        // still has NODATA.
        Child<QRadioButton>(d, "EndFileRB")->setChecked(true);
        Title("EN", "MEV");
        Child<QPushButton>(d, "ClmnAddBtn")->click();
        Title("DATA", "MB");
        Child<QPushButton>(d, "ClmnAddBtn")->click();
        d->model()->setData(d->model()->index(0, 0), QStringLiteral("1.5"), Qt::EditRole);
        // "20" is normalized to "20." when set, as the later check of cell (1, 2) shows.
        d->model()->setData(d->model()->index(0, 1), QStringLiteral("20"), Qt::EditRole);
    };
    {
        EachShowing<app::TNewDtDlg> once({ [&](app::TNewDtDlg* d) {
            table(d);
            Child<QPushButton>(d, "OKBtn")->click();
        } });
        Trigger("Data");
    }
    const QString withData = Text();
    // The last subentry's NODATA gave way, without a question.
    EXPECT_EQ(messages.choicesShown.size(), 2u);
    // DATA follows the new COMMON section in the last subentry.
    EXPECT_TRUE(withData.contains(QStringLiteral("ENDCOMMON  \nDATA                 2          1\n"))) << withData.toStdString();
    // Searching from the SUBENT of 12345002 onward finds no NODATA left.
    EXPECT_FALSE(withData.mid(withData.indexOf(QStringLiteral("SUBENT        12345002"))).contains(QStringLiteral("NODATA")));
    {
        EachShowing<app::TNewDtDlg> twice({ [&](app::TNewDtDlg* d) {
                                               table(d);
                                               // The last subentry now holds DATA, so OK shows the
                                               // kDataExists choice, and -1 returns to the table
                                               // with its columns and values.
                                               messages.choices = { -1 };
                                               Child<QPushButton>(d, "OKBtn")->click();
                                           },
            [&](app::TNewDtDlg* d) {
                EXPECT_EQ(d->editor().columnCount(), 2);
                EXPECT_EQ(d->editor().table().cell(1, 2), "20.");
                EXPECT_EQ(Text(), withData);
                // Yes to the close question lets Cancel end the dialog without writing.
                messages.answers = { Answer::Yes };
                Child<QPushButton>(d, "CnclBtn")->click();
            } });
        Trigger("Data");
    }
    // The third choice shown is the one about existing DATA.
    ASSERT_EQ(messages.choicesShown.size(), 3u);
    EXPECT_EQ(messages.choicesShown[2].message, kDataExists);
    EXPECT_EQ(messages.questions, std::vector<std::string> { kCloseWithoutSaving });
    EXPECT_EQ(Text(), withData);
}

// The editor on its own, on a table of 18 columns and 3 rows.
class DataEditorAlone : public testutil::MainWindowTest {
protected:
    // A sample store is opened first. The dialog is built for subentry 12345002 on an 18-column,
    // 3-row table of "1.", with "3." in row 3, column 1.
    void SetUp() override
    {
        testutil::MainWindowTest::SetUp();
        ASSERT_TRUE(store.OpenStore(testutil::SampleDb()).ok);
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
    // At 18 columns, adding, inserting and copying a column are refused with the column quantity
    // message, and Move Left and Move Up are refused as well.
    for (const char* b : { "ClmnAddBtn", "ClmnInsBtn", "ClmnCopyBtn", "ClmnLeftBtn", "RowUpBtn" })
        Click(b);
    EXPECT_EQ(messages.errors, (std::vector<std::string> { ColumnQuantityMessage(), ColumnQuantityMessage(), ColumnQuantityMessage(),
                                   kNoMoveLeft, kNoMoveUp }));
    EXPECT_EQ(dialog->editor().table(), before);
    // No refusal changed anything, so there is nothing to undo.
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("UndoBtn"))->isEnabled());
    // The target follows the radio button that is checked when the dialog opens.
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
    // Undo brings back the rows as they were before the deletion.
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
    // The column delete was cancelled at the count dialog, so all 18 columns remain.
    Click("ClmnDelBtn");
    EXPECT_EQ(dialog->editor().columnCount(), 18);

    // After the delete and its undo, reject still asks before closing; the queued answer is No.
    messages.answers = { Answer::No };
    dialog->reject();
    EXPECT_EQ(messages.questions, std::vector<std::string> { kCloseWithoutSaving });
}

TEST_F(DataEditorAlone, TypedValuesMustBeNumbersThatFitTheirField)
{
    app::DataTableModel* model = dialog->model();
    const DataTable before = dialog->editor().table();
    // Not a number: refused, naming the cell.
    EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("1,5"), Qt::EditRole));
    QApplication::processEvents();
    // Each message names the typed text, the 1-based row and column, and the column's heading.
    EXPECT_EQ(messages.errors, (std::vector<std::string> { "ATTENTION! Correct wrong value (Error digital format): abc in data row 2, column 3 (EN)",
                                   "ATTENTION! Correct wrong value (Error digital format): 1,5 in data row 1, column 1 (EN)" }));
    EXPECT_EQ(dialog->editor().table(), before);
    // Too wide: rounded after a question, or left as it was.
    messages.answers = { Answer::Yes, Answer::No };
    // setData returns false even when the value is rounded, yet the rounded text then shows in the
    // cell.
    EXPECT_FALSE(model->setData(model->index(0, 1), QStringLiteral("1.234567890123"), Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(0, 2), QStringLiteral("12345678901234"), Qt::EditRole));
    QApplication::processEvents();
    EXPECT_EQ(messages.questions.size(), 2u);
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("1.23456789"));
    EXPECT_EQ(dialog->editor().table().cell(1, 3), "1.");
    // A value that is a number and fits is accepted and gets its point.
    EXPECT_TRUE(model->setData(model->index(2, 2), QStringLiteral("25"), Qt::EditRole));
    EXPECT_EQ(dialog->editor().table().cell(3, 3), "25.");
    // Every row written keeps its 18 fields in their columns.
    for (const std::string& line : FormatDataSection(dialog->editor().table(), false))
        EXPECT_EQ(line.size(), 66u) << line;
}

TEST_F(DataEditorAlone, InsertRowsSaysWhyACountIsRefused)
{
    WhenModal<app::TCountDlg>([this](app::TCountDlg* c) {
        auto* edit = c->findChild<QLineEdit*>(QStringLiteral("CountEdt"));
        // "abc" is not a count and gets kErrorRowCount, while 0 and -1 are out of range; each
        // refusal keeps the dialog open.
        for (const char* typed : { "abc", "0", "-1" }) {
            edit->setText(QString::fromLatin1(typed));
            c->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            EXPECT_TRUE(c->isVisible()) << typed;
        }
        edit->setText(QStringLiteral("2"));
        c->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    Click("RowInsBtn");
    EXPECT_EQ(messages.errors, (std::vector<std::string> { kErrorRowCount, kRowsToInsertRange, kRowsToInsertRange }));
    // Two rows inserted into three give five.
    EXPECT_EQ(dialog->model()->rowCount(), 5);
}

TEST_F(DataEditorAlone, TypedCodesStayAsTypedWhenTheBoxIsLeft)
{
    // The title dialog is opened on its own and made active, so its boxes can take focus and keys.
    app::TClmnTitlDlg title(store, messages, QStringLiteral("Add Column"));
    title.show();
    title.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&title));
    QLineEdit* heading = title.findChild<QComboBox*>(QStringLiteral("HdCmbBx"))->lineEdit();
    QLineEdit* unit = title.findChild<QComboBox*>(QStringLiteral("UntCmbBx"))->lineEdit();
    // Types into one box, lets a list offered close, and goes to the other.
    auto type = [](QLineEdit* box, const char* text, QLineEdit* next) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
        if (QWidget* offered = QApplication::activePopupWidget())
            offered->hide();
        next->setFocus();
        QApplication::processEvents();
    };
    for (const char* code : { "EN", "E", "ANG", "HL", "E-LVL", "DATA" }) {
        type(heading, code, unit);
        // Each code must read back exactly as typed, short ones such as "E" included.
        EXPECT_EQ(title.frame()->headingText(), QString::fromLatin1(code));
    }
    // The heading is set back to EN before the units are typed.
    type(heading, "EN", unit);
    for (const char* code : { "EV", "MEV", "KEV" }) {
        type(unit, code, heading);
        EXPECT_EQ(title.frame()->unitText(), QString::fromLatin1(code));
    }
    title.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(title.result(), QDialog::Accepted);
    // OK reports the codes typed last, and no error was shown.
    EXPECT_EQ(title.headingCode(), "EN");
    EXPECT_EQ(title.unitCode(), "KEV");
    EXPECT_TRUE(messages.errors.empty());
}

} // namespace
