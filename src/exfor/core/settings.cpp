/*
 * Loads and saves the program's preferences as INI text, and derives resource paths from the
 * program, temporary and home folders. A table of scalar keys, each naming a section, a key and a
 * member of Settings, drives both reading (the Reader visitor) and writing (the Writer visitor),
 * so a key added to the table is read and written alike. Loading parses the text and keeps each
 * member's constructor default wherever a key is absent. Saving parses the existing file,
 * overwrites only the keys it knows and writes the result atomically. File lists, show-button and
 * toolbar flags and precision records are handled outside the table.
 */
#include "exfor/core/settings.h"

#include "exfor/base/inifile.h"
#include "exfor/base/textfile.h"

#include <cstdlib>
#include <filesystem>
#include <variant>

#include <pwd.h>
#include <unistd.h>

namespace exfor {

namespace fs = std::filesystem;

// The index of each entry is also its index in Settings::ShowButtons. Entries whose Key is nullptr
// are neither read nor written.
const std::array<ShowButton, kShowButtonCount> kShowButtons = { {
    { "TITLE", "TITLE", "Title" },
    { "AUTHOR", "AUTHOR", "Author" },
    { "INSTITUTE", "INSTITUTE", "Institute" },
    { "REFERENCE", "REFERENCE", "Reference" },
    { "FACILITY", "FACILITY", "Facility" },
    { "INC-SOURCE", "INC-SOURCE", "Inc-Source" },
    { "DETECTOR", "DETECTOR", "Detector" },
    { "SAMPLE", "SAMPLE", "Sample" },
    { "METHOD", "METHOD", "Method" },
    { "ANALYSIS", "ANALYSIS", "Analysis" },
    { "ERR-ANALYS", "ERR-ANALYS", "Err-Analys" },
    { "REACTION", "REACTION", "Reaction" },
    { "CURRENT EDIT", "CURRENT EDTIT", "Current Edit" },
    { "ENTRY Title", "ENTRY Title", "Entry Title" },
    { "DECAY-DATA", "DECAY-DATA", "Decay-Data" },
    { "HALF-LIFE", "HALF-LIFE", "Half-Life" },
    { "PART-DET", "PART-DET", "Part-Det" },
    { "RAD-DET", "RAD-DET", nullptr },
    { "ADD-RES", "ADD-RES", "Add-Res" },
    { "MONITOR", "MONITOR", "Monitor" },
    { "MONIT-REF", "MONITOR-REF", "Monitor-Ref" },
    { "REL-REF", "REL-REF", "Rel-Ref" },
    { "COMMENT", "COMMENT", "Comment" },
    { "CRITIQUE", "CRITIQUE", "Critique" },
    { "CORRECTION", "CORRECTION", nullptr },
    { "FLAG", "FLAG", "Flag" },
    { "HISTORY", "HISTORY", nullptr },
    { "STATUS", "STATUS", "Status" },
    { "SUBENTRY001", "SUBENTRY001", "Subentry1" },
    { "SUBENTRY001-wizard", "SUBENTRY001-wizard", "Subentry1 Wizard" },
    { "SUBENTRY", "SUBENTRY", "Subentry" },
    { "SUBENTRY-wizard", "SUBENTRY-wizard", "Subentry Wizard" },
    { "COMMON", "COMMON", "Common" },
    { "DATA", "DATA", "Data" },
    { "Alteration Flag C", "Alteration Flag C", "Ateration flag C" },
    { "Alteration Flag I", "Alteration Flag I", "Ateration flag I" },
} };

Settings::Settings()
{
    // Buttons with a key start shown and keyless ones start hidden; SettingsFromIni later
    // overrides only the keyed ones.
    for (int i = 0; i < kShowButtonCount; ++i)
        ShowButtons[static_cast<std::size_t>(i)] = kShowButtons[static_cast<std::size_t>(i)].Key != nullptr;
    // The constructor body runs after the member initialisers, so Precision already holds
    // GlobalPrecisionDefault() and its DigitAfterE here.
    ColumnDefaults.fill(ColumnPrecisionDefault(Precision.DigitAfterE));
}

std::string WithSlash(std::string_view folder)
{
    std::string f(folder);
    // "" becomes "/", "abc" becomes "abc/", and "abc/" is left unchanged.
    if (f.empty() || f.back() != '/')
        f += '/';
    return f;
}

ResourcePaths DerivePaths(std::string_view programFolder, std::string_view tempFolder, std::string_view homeFolder)
{
    ResourcePaths p;
    p.ProgramFolder = WithSlash(programFolder);
    p.TempFolder = WithSlash(tempFolder);
    p.HomeFolder = WithSlash(homeFolder);
    // Every resource sits under the program folder except the settings file, which goes in the
    // temporary folder.
    const std::string& pf = p.ProgramFolder;
    p.HelpFile = pf + "Help_Marlin.chm";
    p.HelpFolder = pf + "help/";
    p.LexforHelpFile = pf + "LEXFOR HELP.chm";
    p.SettingsFile = p.TempFolder + "Exfor.Ini";
    p.DictionaryDatabase = pf + "d4acc1.db";
    p.ChexBatch = pf + "ZCHEX/rchex_win.bat";
    p.TransChecker = pf + "Trans_Checker/janis-trans-checker.exe";
    p.X4PlusFolder = pf + "x4plus/";
    p.Htm2PdfFolder = pf + "htm2pdf/";
    p.PictureFile = pf + "Img.bmp";
    p.PicturesFolder = pf + "Pictures/";
    p.OrderFolder = pf + "ORDER/";
    return p;
}

std::string SystemTempFolder()
{
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; on failure "/tmp" is used.
    fs::path t = fs::temp_directory_path(ec);
    return WithSlash(ec ? std::string("/tmp") : t.string());
}

std::string SystemHomeFolder()
{
    // An empty HOME counts as unset. The password entry comes next, and the temporary folder is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home)
        return WithSlash(home);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return WithSlash(pw->pw_dir);
    return SystemTempFolder();
}

namespace {

bool FolderExists(const std::string& f)
{
    std::error_code ec;
    // An empty path counts as missing. The error_code overload keeps a filesystem error from
    // throwing and reports it as false.
    return !f.empty() && fs::is_directory(f, ec);
}

// Folders default to the user's home folder (the program's own folder is not
// the user's and may not be writable); one that must exist falls back to it
// when it is gone.
struct Folder {
    // Pointer to the string member of Settings that holds the folder.
    std::string Settings::*member;
    bool mustExist = true;
};

// Every single-valued key, in the order it is written; reading and writing
// both go through this table.
struct ScalarKey {
    const char* section;
    const char* key;
    // The alternative held selects the Reader or Writer overload. Folder sets folder strings apart
    // from plain strings, which are read without any existence check.
    std::variant<std::string Settings::*, Folder, int Settings::*, bool Settings::*> member;
};

// Within each of SettingsToIni's two passes the keys are written in this order; the Catalog
// entries form the first pass.
const ScalarKey kScalarKeys[] = {
    { "Catalog", "Last Open Catalog", Folder { &Settings::LastCatalog } },
    { "Catalog", "Data Import Catalog", Folder { &Settings::DataImportCatalog } },
    { "Catalog", "Data Export Catalog", Folder { &Settings::DataExportCatalog } },
    { "Catalog", "Image Catalog", Folder { &Settings::ImageCatalog, false } },
    { "Font", "Name", &Settings::FontName },
    { "Font", "Size", &Settings::FontSize },
    { "Options", "Element Sort", &Settings::ElementSort },
    { "Options", "Input C Symbol", &Settings::InputCSymbol },
    { "Options", "Extinct Use", &Settings::ExtinctUse },
    { "Options", "Obsolete Use", &Settings::ObsoleteUse },
    { "Options", "Input C Symbol in 80th position", &Settings::InputCIn80thPosition },
    { "Options", "Input history code A", &Settings::InputHistoryCodeA },
    { "Options", "History code index", &Settings::HistoryCodeIndex },
    { "Options", "Use space in author list", &Settings::UseSpaceInAuthorList },
    { "Options", "Main window width", &Settings::MainWindowWidth },
    { "Options", "Main window height", &Settings::MainWindowHeight },
    { "Options", "Main window maximized", &Settings::MainWindowMaximized },
    { "Options", "Tool Folder", &Settings::ToolFolder },
    { "Options", "Check While Typing", &Settings::CheckWhileTyping },
    { "Options", "Line Ends of New Files", &Settings::NewFileLineEnds },
    { "Panels", "Structure shown", &Settings::StructurePanelShown },
    { "Panels", "Structure width", &Settings::StructurePanelWidth },
    { "Panels", "Dictionary panel shown", &Settings::DictionaryPanelShown },
    { "Panels", "Dictionary panel width", &Settings::DictionaryPanelWidth },
    { "Help", "LEXFOR Folder", &Settings::LexforFolder },
};

struct Reader {
    const IniFile& ini;
    const ScalarKey& k;
    Settings& s;
    const ResourcePaths& paths;
    // The member's current value is the fallback, so a missing key keeps the constructor default.
    void operator()(std::string Settings::*m) const { s.*m = ini.getString(k.section, k.key, s.*m); }
    void operator()(Folder f) const
    {
        // A stored folder that must exist but is gone or empty becomes the home folder; for
        // example, a deleted "/data/old/" reads back as HomeFolder. The image catalog has
        // mustExist false and is kept as stored.
        std::string folder = ini.getString(k.section, k.key, paths.HomeFolder);
        s.*f.member = !f.mustExist || FolderExists(folder) ? folder : paths.HomeFolder;
    }
    void operator()(int Settings::*m) const { s.*m = ini.getInt(k.section, k.key, s.*m); }
    void operator()(bool Settings::*m) const { s.*m = ini.getBool(k.section, k.key, s.*m); }
};

struct Writer {
    IniFile& ini;
    const ScalarKey& k;
    const Settings& s;
    void operator()(std::string Settings::*m) const { ini.set(k.section, k.key, s.*m); }
    // Folders are written back unchanged; the existence check happens only on reading.
    void operator()(Folder f) const { ini.set(k.section, k.key, s.*f.member); }
    void operator()(int Settings::*m) const { ini.setInt(k.section, k.key, s.*m); }
    void operator()(bool Settings::*m) const { ini.setBool(k.section, k.key, s.*m); }
};

// The order is shared by ReadPrecision and WritePrecision, which address these keys by index 0 to
// 5.
constexpr const char* kPrecisionKeys[] = { "Decimal", "Erase Zero", "Max Fixed", "Min Fixed", "Mean", "Erase Zero in Exponent" };
constexpr const char* kDigitAfterE = "Digit after E";

// t = 0 gives "Toolbar1": the keys count from 1.
std::string ToolbarKey(int t) { return "Toolbar" + std::to_string(t + 1); }
// k = 0 gives section "Prec_Def_1".
std::string ColumnSection(int k) { return "Prec_Def_" + std::to_string(k + 1); }

PrecisionRecord ReadPrecision(const IniFile& ini, const std::string& section, PrecisionRecord def)
{
    PrecisionRecord r = def;
    // Scientific is not among the stored keys, so whatever def holds is cleared.
    r.Scientific = false; // never stored: records start in fixed format
    r.Decimal = ini.getInt(section, kPrecisionKeys[0], def.Decimal);
    r.EraseZero = ini.getBool(section, kPrecisionKeys[1], def.EraseZero);
    r.MaxFixed = ini.getReal(section, kPrecisionKeys[2], def.MaxFixed);
    r.MinFixed = ini.getReal(section, kPrecisionKeys[3], def.MinFixed);
    r.Mean = ini.getInt(section, kPrecisionKeys[4], def.Mean);
    r.EraseZeroInExponent = ini.getBool(section, kPrecisionKeys[5], def.EraseZeroInExponent);
    return r;
}

void WritePrecision(IniFile& ini, const std::string& section, const PrecisionRecord& r)
{
    ini.setInt(section, kPrecisionKeys[0], r.Decimal);
    ini.setBool(section, kPrecisionKeys[1], r.EraseZero);
    ini.setReal(section, kPrecisionKeys[2], r.MaxFixed);
    ini.setReal(section, kPrecisionKeys[3], r.MinFixed);
    ini.setInt(section, kPrecisionKeys[4], r.Mean);
    ini.setBool(section, kPrecisionKeys[5], r.EraseZeroInExponent);
}

// A count beyond the table is refused whole: the entries behind it are not trusted.
std::vector<std::string> ReadList(const IniFile& ini, const char* countKey, const char* nameKey, int max)
{
    std::vector<std::string> out;
    // An absent count gives 0 and so an empty list. Empty names are skipped, so the result can be
    // shorter than n.
    const int n = ini.getInt("Files", countKey, 0);
    if (n < 0 || n > max)
        return out;
    for (int i = 1; i <= n; ++i) {
        std::string name = ini.getString("Files", std::string(nameKey) + std::to_string(i), "");
        if (!name.empty())
            out.push_back(std::move(name));
    }
    return out;
}

void WriteList(IniFile& ini, const char* countKey, const char* nameKey, const std::vector<std::string>& names, int max)
{
    // Names beyond max are dropped. Name keys above the new count that remain from an earlier save
    // are ignored on reading, because ReadList stops at the count.
    const int n = static_cast<int>(std::min<std::size_t>(names.size(), static_cast<std::size_t>(max)));
    ini.setInt("Files", countKey, n);
    for (int i = 1; i <= n; ++i)
        ini.set("Files", std::string(nameKey) + std::to_string(i), names[static_cast<std::size_t>(i - 1)]);
}

Status WriteIni(const ResourcePaths& paths, std::string (*apply)(std::string_view, const Settings&), const Settings& s)
{
    std::string existing;
    // A missing or unreadable file starts from empty text, and then only the keys written here
    // survive.
    if (fs::exists(paths.SettingsFile) && !ReadFileBytes(paths.SettingsFile, existing).ok)
        existing.clear();
    const Status w = WriteFileAtomic(paths.SettingsFile, apply(existing, s));
    return { w.ok, w.message };
}

} // namespace

Settings SettingsFromIni(std::string_view iniText, const ResourcePaths& paths)
{
    const IniFile ini = IniFile::Parse(iniText);
    Settings s;
    // Every table entry is read, so any key present in the text replaces its constructor default.
    for (const ScalarKey& k : kScalarKeys)
        std::visit(Reader { ini, k, s, paths }, k.member);

    // The key names must match those in SettingsToIni exactly, spelling included.
    s.OpenFiles = ReadList(ini, "Open file quantaty", "Open File Name ", kMaxOpenFiles);
    s.ReopenList = ReadList(ini, "Remember file quantaty", "Remember File Name ", kMaxReopenFiles);

    for (int i = 0; i < kShowButtonCount; ++i) {
        const ShowButton& b = kShowButtons[static_cast<std::size_t>(i)];
        // Keyless buttons keep the false set by the constructor.
        if (b.Key)
            s.ShowButtons[static_cast<std::size_t>(i)] = ini.getBool("Show Options", b.Key, true);
    }
    for (int t = 0; t < 3; ++t)
        s.Toolbars[static_cast<std::size_t>(t)] = ini.getBool("Show Options", ToolbarKey(t), true);

    // The global record is read first because its DigitAfterE, which is not among kPrecisionKeys
    // and is read on its own, becomes the fallback for every column record below.
    s.Precision = ReadPrecision(ini, "Precision", GlobalPrecisionDefault());
    s.Precision.DigitAfterE = ini.getInt("Precision", kDigitAfterE, s.Precision.DigitAfterE);
    for (int k = 0; k < kColumnDefaults; ++k)
        s.ColumnDefaults[static_cast<std::size_t>(k)] = ReadPrecision(ini, ColumnSection(k),
            ColumnPrecisionDefault(s.Precision.DigitAfterE));
    return s;
}

Settings LoadSettings(const ResourcePaths& paths)
{
    std::string text;
    // A missing or unreadable file yields empty text and therefore all defaults.
    if (!ReadFileBytes(paths.SettingsFile, text).ok)
        text.clear();
    return SettingsFromIni(text, paths);
}

std::string SettingsToIni(std::string_view existingText, const Settings& s)
{
    IniFile ini = IniFile::Parse(existingText);
    // The catalogs first, then the open files and the reopen list, then the rest.
    for (const ScalarKey& k : kScalarKeys)
        if (k.section == std::string_view("Catalog"))
            std::visit(Writer { ini, k, s }, k.member);
    WriteList(ini, "Open file quantaty", "Open File Name ", s.OpenFiles, kMaxOpenFiles);
    WriteList(ini, "Remember file quantaty", "Remember File Name ", s.ReopenList, kMaxReopenFiles);
    for (const ScalarKey& k : kScalarKeys)
        if (k.section != std::string_view("Catalog"))
            std::visit(Writer { ini, k, s }, k.member);

    for (int i = 0; i < kShowButtonCount; ++i)
        if (const char* key = kShowButtons[static_cast<std::size_t>(i)].Key)
            ini.setBool("Show Options", key, s.ShowButtons[static_cast<std::size_t>(i)]);
    for (int t = 0; t < 3; ++t)
        ini.setBool("Show Options", ToolbarKey(t), s.Toolbars[static_cast<std::size_t>(t)]);

    // "Digit after E" is not written here; only PrecisionDefaultsToIni writes it.
    WritePrecision(ini, "Precision", s.Precision);
    for (int k = 0; k < kColumnDefaults; ++k)
        WritePrecision(ini, ColumnSection(k), s.ColumnDefaults[static_cast<std::size_t>(k)]);
    return ini.Serialize();
}

std::string PrecisionDefaultsToIni(std::string_view existingText, const Settings& s)
{
    IniFile ini = IniFile::Parse(existingText);
    // The column records are written first, then the global record together with its DigitAfterE.
    for (int k = 0; k < kColumnDefaults; ++k)
        WritePrecision(ini, ColumnSection(k), s.ColumnDefaults[static_cast<std::size_t>(k)]);
    WritePrecision(ini, "Precision", s.Precision);
    ini.setInt("Precision", kDigitAfterE, s.Precision.DigitAfterE);
    return ini.Serialize();
}

// Both savers share WriteIni and differ only in the text transform they pass.
Status SaveSettings(const ResourcePaths& paths, const Settings& s) { return WriteIni(paths, &SettingsToIni, s); }

Status SavePrecisionDefaults(const ResourcePaths& paths, const Settings& s)
{
    return WriteIni(paths, &PrecisionDefaultsToIni, s);
}

} // namespace exfor
