/*
 * Tests loading and saving settings. DerivePaths turns program, temp and home folders into a
 * ResourcePaths. SettingsFromIni reads INI text into a Settings, using defaults for keys that are
 * absent or unreadable. SaveSettings writes settings back into the existing file without losing
 * its other lines, and LoadSettings reads them again. The fixture gives each test its own folder
 * tree under the system temp folder and removes it before and after the test; IniFile is tested
 * alone at the end.
 */
#include "exfor/base/inifile.h"
#include "exfor/base/textfile.h"
#include "exfor/core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace exfor;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and tests from sharing a tree;
        // removing it first clears what an aborted run left.
        root = fs::temp_directory_path() / ("kestrel-settings-" + std::to_string(::getpid()) + "-"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "prog");
        fs::create_directories(root / "tmp");
        fs::create_directories(root / "home");
        paths = DerivePaths((root / "prog").string(), (root / "tmp").string(), (root / "home").string());
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    ResourcePaths paths;
};

TEST_F(SettingsTest, DerivedPaths)
{
    EXPECT_EQ(paths.ProgramFolder.back(), '/');
    // The settings file lives in the temp folder; the other resources lie under the program
    // folder, which ends in a slash.
    EXPECT_EQ(paths.SettingsFile, paths.TempFolder + "Exfor.Ini");
    EXPECT_EQ(paths.DictionaryDatabase, paths.ProgramFolder + "d4acc1.db");
    EXPECT_EQ(paths.ChexBatch, paths.ProgramFolder + "ZCHEX/rchex_win.bat");
    EXPECT_EQ(paths.X4PlusFolder, paths.ProgramFolder + "x4plus/");
    EXPECT_EQ(WithSlash("/a/"), "/a/");
    EXPECT_EQ(SystemTempFolder().back(), '/');
    EXPECT_EQ(SystemHomeFolder().back(), '/');
}

TEST_F(SettingsTest, AbsentOrEmptyFileGivesDefaults)
{
    // Neither empty text nor text with lines before any section and a width that is not a number
    // changes a default: the width stays 1055.
    for (const char* text : { "", "garbage without sections\n[Options]\nMain window width=wide\n" }) {
        const Settings s = SettingsFromIni(text, paths);
        EXPECT_TRUE(s.MainWindowMaximized);
        EXPECT_EQ(s.MainWindowWidth, 1055);
        EXPECT_EQ(s.MainWindowHeight, 675);
        EXPECT_EQ(s.FontName, "Courier New");
        EXPECT_EQ(s.FontSize, 10);
        EXPECT_TRUE(s.OpenFiles.empty());
        EXPECT_EQ(s.LastCatalog, paths.HomeFolder);
        EXPECT_EQ(s.DataExportCatalog, paths.HomeFolder);
        EXPECT_EQ(s.ImageCatalog, paths.HomeFolder);
        EXPECT_TRUE(s.ExtinctUse);
        EXPECT_FALSE(s.UseSpaceInAuthorList);
        for (int i = 0; i < kShowButtonCount; ++i) {
            // Buttons with an INI key are shown by default and buttons without one are hidden.
            const bool keyless = kShowButtons[static_cast<std::size_t>(i)].Key == nullptr;
            EXPECT_EQ(s.ShowButtons[static_cast<std::size_t>(i)], !keyless) << kShowButtons[static_cast<std::size_t>(i)].Caption;
        }
        EXPECT_EQ(s.Precision, GlobalPrecisionDefault());
        EXPECT_EQ(s.ColumnDefaults[17].MinFixed, 0.01);
    }
    // No settings file exists in the new tree, so LoadSettings falls back to the same defaults.
    EXPECT_EQ(LoadSettings(paths).MainWindowWidth, 1055); // no file at all
}

TEST_F(SettingsTest, ReadsValuesAndChecksFolders)
{
    const std::string existing = (root / "prog").string();
    // The last catalog names a missing folder, the import catalog an existing one, and the image
    // catalog another missing one.
    const std::string text = "[Catalog]\nLast Open Catalog=/no/such/folder\nData Import Catalog=" + existing
        + "\nImage Catalog=/no/such/images\n"
          "[Options]\nMain window maximized=0\nMain window width=800\nmain window HEIGHT=600\nObsolete Use=7\n"
          "[Font]\nName=Liberation Mono\nSize=12\n"
          "[Precision]\nDigit after E=3\nDecimal=4\nMax Fixed=500.5\n"
          "[Prec_Def_2]\nMean=4\n[Show Options]\nTitle=0\nToolbar2=0\n";
    const Settings s = SettingsFromIni(text, paths);
    EXPECT_EQ(s.LastCatalog, paths.HomeFolder); // gone: the home folder, never the program's
    EXPECT_EQ(s.DataImportCatalog, existing);
    EXPECT_EQ(s.ImageCatalog, "/no/such/images"); // not checked
    EXPECT_FALSE(s.MainWindowMaximized);
    EXPECT_EQ(s.MainWindowWidth, 800);
    EXPECT_EQ(s.MainWindowHeight, 600);
    // A nonzero value such as 7 reads as true, and keys match without regard to case, as in main
    // window HEIGHT.
    EXPECT_TRUE(s.ObsoleteUse);
    EXPECT_EQ(s.FontName, "Liberation Mono");
    EXPECT_EQ(s.Precision.DigitAfterE, 3);
    EXPECT_EQ(s.Precision.Decimal, 4);
    EXPECT_DOUBLE_EQ(s.Precision.MaxFixed, 500.5);
    EXPECT_FALSE(s.Precision.Scientific);
    // Digit after E from [Precision] reaches every column default. [Prec_Def_2] sets only
    // ColumnDefaults[1], so section numbers start at 1, and column 0 keeps a Mean of 6.
    for (const PrecisionRecord& r : s.ColumnDefaults)
        EXPECT_EQ(r.DigitAfterE, 3);
    EXPECT_EQ(s.ColumnDefaults[1].Mean, 4);
    EXPECT_EQ(s.ColumnDefaults[0].Mean, 6);
    // Title=0 hides ShowButtons[0], and Toolbar2=0 hides only the second toolbar.
    EXPECT_FALSE(s.ShowButtons[0]);
    EXPECT_FALSE(s.Toolbars[1]);
    EXPECT_TRUE(s.Toolbars[0]);
}

// A count as written in the INI file, with the sizes expected for the open and reopen lists.
struct CountCase {
    const char* count;
    std::size_t open, reopen;
};

class FileCounts : public SettingsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(FileCounts, CountsBeyondTheTablesAreRefused)
{
    std::string text = "[Files]\nOpen file quantaty=" + std::string(GetParam().count) + "\nRemember file quantaty="
        + GetParam().count + "\n";
    // Sixty names of each kind exist, more than any accepted count, so the list sizes depend only
    // on the count.
    for (int i = 1; i <= 60; ++i)
        text += "Open File Name " + std::to_string(i) + "=/f" + std::to_string(i) + ".exf\nRemember File Name "
            + std::to_string(i) + "=/r" + std::to_string(i) + ".exf\n";
    const Settings s = SettingsFromIni(text, paths);
    EXPECT_EQ(s.OpenFiles.size(), GetParam().open);
    EXPECT_EQ(s.ReopenList.size(), GetParam().reopen);
}

// Counts up to 8 fill both lists, and 9 to 50 fill only the open files. A count of 51, a negative,
// an overflowing or a non-numeric count leaves both lists empty.
INSTANTIATE_TEST_SUITE_P(Cases, FileCounts, ::testing::Values(CountCase { "3", 3, 3 }, CountCase { "8", 8, 8 },
    CountCase { "9", 9, 0 }, CountCase { "50", 50, 0 }, CountCase { "51", 0, 0 }, CountCase { "-1", 0, 0 },
    CountCase { "99999999999", 0, 0 }, CountCase { "x", 0, 0 }));

TEST_F(SettingsTest, SaveKeepsUnknownLinesAndLoadsBack)
{
    // A comment line, an unknown section, an unknown key and an open-file entry beyond the new
    // list must all survive a save.
    const std::string before = "; written by hand\n[Mine]\nKeep=me\n[Files]\nOpen file quantaty=3\n"
                               "Open File Name 3=/old/three.exf\n[Options]\nFuture Key=42\n";
    ASSERT_TRUE(WriteFileAtomic(paths.SettingsFile, before).ok);
    Settings s = LoadSettings(paths);
    s.OpenFiles = { "/a/one.exf", "/a/two.exf" };
    s.ReopenList = { "/r/x.exf" };
    s.MainWindowMaximized = false;
    s.MainWindowWidth = 800;
    s.FontSize = 14;
    s.UseSpaceInAuthorList = true;
    s.ShowButtons[5] = false;
    s.Precision.Decimal = 3;
    s.Precision.DigitAfterE = 4; // not written by SaveSettings
    s.ColumnDefaults[17].MinFixed = 0.25;
    s.LexforFolder = "/usr/share/lexfor";
    ASSERT_TRUE(SaveSettings(paths, s).ok);

    std::string text;
    ASSERT_TRUE(ReadFileBytes(paths.SettingsFile, text).ok);
    const IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.get("Mine", "Keep"), "me");
    EXPECT_EQ(ini.get("Options", "Future Key"), "42");
    EXPECT_EQ(ini.get("Files", "Open File Name 3"), "/old/three.exf"); // stays untouched
    EXPECT_EQ(ini.get("Precision", "Digit after E"), std::nullopt);
    EXPECT_NE(text.find("; written by hand"), std::string::npos);

    const Settings back = LoadSettings(paths);
    // Only two names load back although entry 3 is still in the file, because the saved count is
    // 2.
    EXPECT_EQ(back.OpenFiles, s.OpenFiles);
    EXPECT_EQ(back.ReopenList, s.ReopenList);
    EXPECT_FALSE(back.MainWindowMaximized);
    EXPECT_EQ(back.MainWindowWidth, 800);
    EXPECT_EQ(back.FontSize, 14);
    EXPECT_TRUE(back.UseSpaceInAuthorList);
    EXPECT_FALSE(back.ShowButtons[5]);
    EXPECT_EQ(back.Precision.Decimal, 3);
    // The DigitAfterE of 4 was not written, so the reloaded value is the default of 2.
    EXPECT_EQ(back.Precision.DigitAfterE, 2);
    EXPECT_DOUBLE_EQ(back.ColumnDefaults[17].MinFixed, 0.25);
    EXPECT_EQ(back.LexforFolder, "/usr/share/lexfor");

    s.Precision.DigitAfterE = 4;
    // SavePrecisionDefaults does write DigitAfterE, and loading applies it to the column defaults
    // too.
    ASSERT_TRUE(SavePrecisionDefaults(paths, s).ok);
    EXPECT_EQ(LoadSettings(paths).Precision.DigitAfterE, 4);
    EXPECT_EQ(LoadSettings(paths).ColumnDefaults[3].DigitAfterE, 4);
}

TEST_F(SettingsTest, SaveIntoMissingFolderFailsWithAMessage)
{
    // The temp folder named gone is never created, so the settings file cannot be written there.
    ResourcePaths bad = DerivePaths(paths.ProgramFolder, (root / "gone").string(), paths.HomeFolder);
    const Status r = SaveSettings(bad, Settings {});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Exfor.Ini"), std::string::npos);
}

TEST(IniFile, SetAppendsToItsSectionAndFindsKeysWithoutCase)
{
    IniFile ini = IniFile::Parse("[A]\nx=1\n\n[B]\ny=2\n");
    ini.set("a", "Z", "3");
    ini.set("C", "w", "4");
    ini.set("b", "Y", "5");
    // Sections and keys match without case. Z is added to A after x and before the blank line, y
    // keeps its own spelling with the new value, and the new section C goes at the end.
    EXPECT_EQ(ini.Serialize(), "[A]\nx=1\nZ=3\n\n[B]\ny=5\n[C]\nw=4\n");
    EXPECT_EQ(ini.getInt("A", "X", 0), 1);
    EXPECT_EQ(ini.getInt("A", "missing", 9), 9);
    EXPECT_TRUE(ini.getBool("B", "y", false));
}

} // namespace
