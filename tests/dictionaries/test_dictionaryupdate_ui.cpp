// Tools > "Update Dictionaries...": a good update switches the window, its
// panels and the status bar to the new dictionary; a truncated file and a
// cancelled build leave the dictionary in use as it was.
#include "app/dictionaries/dictionarypanel.h"
#include "app/mainwindow/mainwindow.h"

#include "exfor/base/textfile.h"

#include "dictionaries/newersample.h"
#include "mainwindow/mainwindowfixture.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The helpers find widgets by object name: the label naming the dictionary in use, the dictionary
// panel's tree leaves, and the store's InstTbl table.
class DictionaryUpdateUi : public testutil::MainWindowTest {
protected:
    // The user's own dictionary folder, from the fixture's userData.
    fs::path Own() const { return fs::path(userData); }
    QString Label() const { return window->findChild<QLabel*>(QStringLiteral("DictionaryInUse"))->text(); }
    bool PanelHolds(const std::string& code)
    {
        const auto* panel = window->findChild<app::DictionaryPanel*>(QStringLiteral("DictionaryPanel"));
        const auto& leaves = panel->tree().Leaves;
        // Leaves begin with the code and " - ", so a prefix match on both finds that code and not
        // a longer code that starts with the same characters.
        return std::any_of(leaves.begin(), leaves.end(), [&](const std::string& l) { return l.rfind(code + " - ", 0) == 0; });
    }
    bool StoreHolds(const std::string& code) { return window->store().LocateCode(*window->store().table("InstTbl"), code); }
    std::vector<std::string> OwnFiles()
    {
        std::vector<std::string> names;
        // The folder may not exist before the first update, and directory_iterator would throw on
        // it, so a missing folder counts as empty.
        if (fs::exists(Own()))
            for (const auto& e : fs::directory_iterator(Own()))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Queues the path as the chooser's answer to its next open dialog, then fires the menu action
    // by name.
    void Update(const std::string& file)
    {
        chooser.opens.push_back({ file });
        Trigger("UpdateDictionaries");
    }
};

TEST_F(DictionaryUpdateUi, GoodThenTruncatedThenCancelledUpdate)
{
    Start();
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0000 of 2026-01"));
    EXPECT_TRUE(PanelHolds("2UK HAR"));
    EXPECT_FALSE(PanelHolds("2UK NPL"));

    // A good file: built, compared, switched to; panels and store follow.
    const std::string newer = testutil::NewerSample();
    Update(File("trans.0001", newer));
    EXPECT_TRUE(messages.errors.empty()) << messages.errors.front();
    ASSERT_EQ(messages.notices.size(), 1u);
    const std::string& notice = messages.notices.front();
    // The notice must start with this sentence, and every summary line must follow on a line of
    // its own.
    EXPECT_EQ(notice.rfind("The dictionaries were updated.\n", 0), 0u) << notice;
    for (const std::string& line : testutil::NewerSampleSummary())
        EXPECT_NE(notice.find("\n" + line), std::string::npos) << line << "\n" << notice;
    EXPECT_EQ(chooser.specs.back().caption, "Update Dictionaries");
    // The window now reads the switched database in the user's folder.
    EXPECT_EQ(window->paths().DictionaryDatabase, (Own() / "d4acc1.db").string());
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0001 of 2026-07"));
    EXPECT_NE(app::AboutText(window->dictionaryInUse()).indexOf(QStringLiteral("transmission 0001 of 2026-07")), -1);
    EXPECT_TRUE(PanelHolds("2UK NPL"));
    EXPECT_FALSE(PanelHolds("2UK HAR"));
    EXPECT_TRUE(StoreHolds("2UK NPL"));
    EXPECT_FALSE(StoreHolds("2UK HAR"));
    // The user's folder also holds the allSF text files. Sorting is byte-wise, so allSf7 comes
    // after allSF8 because 'f' sorts after 'F'.
    const std::vector<std::string> updated { "allSF3.txt", "allSF5.txt", "allSF6.txt", "allSF8.txt", "allSf7.txt", "d4acc1.db" };
    EXPECT_EQ(OwnFiles(), updated);
    // The bytes are kept so later failed updates can be shown to leave the database unchanged.
    const std::string inUse = testutil::ReadText((Own() / "d4acc1.db").string());
    // The installed database is never written.
    EXPECT_EQ(testutil::ReadText((root / "program" / "d4acc1.db").string()), testutil::ReadText(testutil::SampleDb()));

    // A file cut short: refused with its line and reason, nothing changes.
    const std::string cut = File("trans.0002", newer.substr(0, newer.find("\r\n", newer.find("ENDDICTION", newer.size() / 2)) + 2));
    messages.notices.clear();
    Update(cut);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find(cut + ": line "), std::string::npos) << messages.errors[0];
    EXPECT_NE(messages.errors[0].find("cut short"), std::string::npos) << messages.errors[0];
    // The error must also say the dictionary in use is unchanged, and the label, files, bytes and
    // store checked next must bear that out.
    EXPECT_NE(messages.errors[0].find("The dictionary in use is unchanged."), std::string::npos);
    EXPECT_TRUE(messages.notices.empty());
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0001 of 2026-07"));
    EXPECT_EQ(OwnFiles(), updated);
    EXPECT_EQ(testutil::ReadText((Own() / "d4acc1.db").string()), inUse);
    EXPECT_TRUE(StoreHolds("2UK NPL"));

    // A good file whose build is cancelled half-way: nothing changes either.
    std::string later = testutil::ReadText(testutil::SampleTransmissionPath());
    // Giving the sample header a later transmission number and date makes it a valid, later
    // update, so only the Cancel press can stop it.
    later.replace(later.find("0000     202601"), 15, "0002     202612");
    const std::string third = File("trans.0003", later);
    messages.errors.clear();
    int shown = 0, cancelledAt = -1;
    // The zero-interval timer fires while the update runs. shown > 0 afterwards proves the
    // progress dialog was visible at some tick, and the handler watches its value.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("DictionaryProgress"));
        if (!progress || !progress->isVisible())
            return;
        ++shown;
        // Cancel is pressed once, strictly between start and end, so the build is really half
        // done. cancelledAt > 0 afterwards proves such a moment was caught.
        if (cancelledAt < 0 && progress->value() > 0 && progress->value() < progress->maximum()) {
            cancelledAt = progress->value();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
            cancel->click();
        }
    });
    poll.start();
    Update(third);
    poll.stop();
    EXPECT_GT(shown, 0);
    EXPECT_GT(cancelledAt, 0);
    EXPECT_TRUE(messages.errors.empty());
    ASSERT_EQ(messages.notices.size(), 1u);
    // A cancel is reported as a notice, not an error.
    EXPECT_EQ(messages.notices[0], "The dictionary update was cancelled. The dictionary in use is unchanged.");
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0001 of 2026-07"));
    EXPECT_EQ(OwnFiles(), updated);
    EXPECT_EQ(testutil::ReadText((Own() / "d4acc1.db").string()), inUse);

    // The next start reads the user's own dictionary.
    window.reset();
    Start();
    EXPECT_EQ(window->paths().DictionaryDatabase, (Own() / "d4acc1.db").string());
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0001 of 2026-07"));
    EXPECT_TRUE(PanelHolds("2UK NPL"));
}

TEST_F(DictionaryUpdateUi, CancelledFirstUpdateLeavesNothingBehind)
{
    Start();
    QTimer poll;
    poll.setInterval(0);
    bool cancelled = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("DictionaryProgress"));
        // Unlike the previous test, this presses Cancel at the first progress value above 0, with
        // no upper bound.
        if (!cancelled && progress && progress->isVisible() && progress->value() > 0) {
            cancelled = true;
            progress->findChild<QPushButton*>()->click();
        }
    });
    poll.start();
    Update(File("trans.0001", testutil::NewerSample()));
    poll.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(messages.notices, std::vector<std::string> { "The dictionary update was cancelled. The dictionary in use is unchanged." });
    // On a first update the user's folder had nothing. Cancelling must not leave staged files
    // there, and the installed database and its codes stay in use.
    EXPECT_TRUE(OwnFiles().empty());
    EXPECT_EQ(window->paths().DictionaryDatabase, (root / "program" / "d4acc1.db").string());
    EXPECT_TRUE(StoreHolds("2UK HAR"));
}

// An Access file is read by kestrel-cli in a process of its own; one that
// holds no dictionary is refused after the reading, and nothing changes.
TEST_F(DictionaryUpdateUi, AnAccessFileWithoutDictionariesIsRefused)
{
    const std::string mdb = testutil::SharedDir() + "/data/access/nwind.mdb";
    REQUIRE_SHARED(mdb);
    Start();
    Update(mdb);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("The dictionary in use is unchanged."), std::string::npos) << messages.errors[0];
    EXPECT_TRUE(messages.notices.empty());
    // Nothing read from the Access file is kept, and the window still uses the installed database.
    EXPECT_TRUE(OwnFiles().empty());
    EXPECT_EQ(window->paths().DictionaryDatabase, (root / "program" / "d4acc1.db").string());
    EXPECT_EQ(Label(), QStringLiteral("Dictionaries: transmission 0000 of 2026-01"));
    EXPECT_TRUE(StoreHolds("2UK HAR"));
}

} // namespace
