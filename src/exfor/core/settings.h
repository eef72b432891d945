#pragma once
// The settings file "Exfor.Ini": every preference the program keeps between
// runs, and the paths derived from the program and temporary folders.
#include "exfor/base/status.h"
#include "exfor/core/numberformat.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

inline constexpr int kMaxOpenFiles = 50;
inline constexpr int kMaxReopenFiles = 8;
inline constexpr int kShowButtonCount = 36;
inline constexpr int kColumnDefaults = 18;

// Folders end with "/".
struct ResourcePaths {
    std::string ProgramFolder;
    std::string TempFolder;
    std::string HomeFolder; // where the catalogs start
    std::string HelpFile;
    std::string HelpFolder; // Kestrel's own help pages (contents.txt and HTML pages)
    std::string LexforHelpFile;
    std::string SettingsFile;
    std::string DictionaryDatabase;
    std::string ChexBatch;
    std::string TransChecker;
    std::string X4PlusFolder;
    std::string X4PlusConvertBatch = "x4tox4plus.bat";
    std::string X4PlusViewBatch = "x4plusView.bat";
    std::string X4PlusResult = "a1.x4.x4plus.htm";
    std::string Htm2PdfFolder;
    std::string Htm2PdfProgram = "htm2pdf.exe";
    std::string Htm2PdfSettings = "htm2pdf.ini";
    std::string PictureFile;
    std::string PicturesFolder;
    std::string OrderFolder;
    std::string OrderBatch = "order_win.bat";
};

// Appends the final "/" when it is missing.
std::string WithSlash(std::string_view folder);
ResourcePaths DerivePaths(std::string_view programFolder, std::string_view tempFolder, std::string_view homeFolder);
// The system's temporary folder (TMPDIR honoured), with its final "/".
std::string SystemTempFolder();
// The user's home folder, with its final "/".
std::string SystemHomeFolder();

// A tool-bar button of the Customise list; buttons without a key start hidden
// in every run.
struct ShowButton {
    const char* Caption;     // on the tool bar
    const char* ListCaption; // in the Customise list
    const char* Key;         // nullptr: not kept in the settings file
};
extern const std::array<ShowButton, kShowButtonCount> kShowButtons;

struct Settings {
    std::string LastCatalog;
    std::string ImageCatalog;
    std::string DataImportCatalog;
    std::string DataExportCatalog;

    std::vector<std::string> OpenFiles;  // tab order
    std::vector<std::string> ReopenList; // most recent first

    std::string FontName = "Courier New";
    int FontSize = 10;

    int ElementSort = 0; // 0 by charge, 1 by name
    bool InputCSymbol = false;
    bool ExtinctUse = true;
    bool ObsoleteUse = true;
    bool InputCIn80thPosition = false;
    bool InputHistoryCodeA = true;
    int HistoryCodeIndex = 1;
    bool UseSpaceInAuthorList = false;
    int MainWindowWidth = 1055;
    int MainWindowHeight = 675;
    bool MainWindowMaximized = true;
    // The side panels: shown or hidden, and their widths in pixels.
    bool StructurePanelShown = true;
    int StructurePanelWidth = 230;
    bool DictionaryPanelShown = true;
    int DictionaryPanelWidth = 300;

    std::string LexforFolder; // HTML pages of the EXFOR manual, shown by "EXFOR help"
    std::string ToolFolder;   // the external tools' folder; empty: the program folder
    bool CheckWhileTyping = true; // the built-in checker marks the text as it changes
    std::string NewFileLineEnds = "CR LF"; // "CR LF", "LF" or "CR"; files read keep their own

    std::array<bool, kShowButtonCount> ShowButtons {};
    std::array<bool, 3> Toolbars { true, true, true };

    PrecisionRecord Precision = GlobalPrecisionDefault();
    std::array<PrecisionRecord, kColumnDefaults> ColumnDefaults {};

    Settings();
};

// Reads the settings file of paths; an absent file or missing keys give the
// defaults. Catalog folders that no longer exist become the home folder.
Settings LoadSettings(const ResourcePaths& paths);
Settings SettingsFromIni(std::string_view iniText, const ResourcePaths& paths);

// Writes every key except "Digit after E" into the settings file, keeping
// every other line of it.
Status SaveSettings(const ResourcePaths& paths, const Settings& s);
// Writes the 18 column defaults and the global record with "Digit after E".
Status SavePrecisionDefaults(const ResourcePaths& paths, const Settings& s);

// The same writes applied to an INI text, for tests and for the two savers.
std::string SettingsToIni(std::string_view existingText, const Settings& s);
std::string PrecisionDefaultsToIni(std::string_view existingText, const Settings& s);

} // namespace exfor
