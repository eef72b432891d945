/*
 * Loads and saves the user's settings as an INI file kept in the temp folder, and derives the
 * paths of the program's resource files. LoadSettings reads the file's bytes and SettingsFromIni
 * fills a Settings from the parsed text, each missing key falling back to the value the Settings
 * constructor already holds. Saving goes through WriteIni, which reads the current file, hands its
 * text and the Settings to a merge function (SettingsToIni for everything, PrecisionDefaultsToIni
 * for the precision sections only) and writes the result atomically. The kShowButtons table drives
 * the "Show Options" keys in both directions, and its entries with a null Key are never read or
 * written.
 */
#include "settings.h"

#include "inifile.h"
#include "textfile.h"

#include <filesystem>

namespace exfor {

namespace fs = std::filesystem;

// Index i here is index i of Settings::ShowButtons, and each Key is the INI key under "Show
// Options"; an entry with a null Key keeps its button hidden, since the constructor sets it false
// and neither load nor save touches it.
const std::array<ShowButton, kShowButtonCount> kShowButtons = { {
    { "TITLE", "Title" },
    { "AUTHOR", "Author" },
    { "INSTITUTE", "Institute" },
    { "REFERENCE", "Reference" },
    { "FACILITY", "Facility" },
    { "INC-SOURCE", "Inc-Source" },
    { "DETECTOR", "Detector" },
    { "SAMPLE", "Sample" },
    { "METHOD", "Method" },
    { "ANALYSIS", "Analysis" },
    { "ERR-ANALYS", "Err-Analys" },
    { "REACTION", "Reaction" },
    { "Current Edit", "Current Edit" },
    { "Entry Title", "Entry Title" },
    { "DECAY-DATA", "Decay-Data" },
    { "HALF-LIFE", "Half-Life" },
    { "PART-DET", "Part-Det" },
    { "RAD-DET", nullptr },
    { "ADD-RES", "Add-Res" },
    { "MONITOR", "Monitor" },
    { "MONIT-REF", "Monitor-Ref" },
    { "REL-REF", "Rel-Ref" },
    { "COMMENT", "Comment" },
    { "CRITIQUE", "Critique" },
    { "CORRECTION", nullptr },
    { "FLAG", "Flag" },
    { "HISTORY", nullptr },
    { "STATUS", "Status" },
    { "SUBENTRY001", "Subentry1" },
    { "SUBENTRY001 Wizard", "Subentry1 Wizard" },
    { "SUBENTRY", "Subentry" },
    { "SUBENTRY Wizard", "Subentry Wizard" },
    { "COMMON", "Common" },
    { "DATA", "Data" },
    { "Alteration flag C", "Ateration flag C" },
    { "Alteration flag I", "Ateration flag I" },
} };

Settings::Settings()
{
    // Every button that has a key starts visible.
    for (int i = 0; i < kShowButtonCount; ++i)
        ShowButtons[static_cast<std::size_t>(i)] = kShowButtons[static_cast<std::size_t>(i)].Key != nullptr;
    // Built from Precision.DigitAfterE, which already holds its default here because members are
    // initialised before the constructor body runs.
    ColumnDefaults.fill(ColumnPrecisionDefault(Precision.DigitAfterE));
}

// Appends '/' unless the text already ends in one: "" gives "/", "a/b" gives "a/b/", and a folder
// ending in a backslash still gets '/' added.
std::string WithSlash(std::string_view folder)
{
    std::string f(folder);
    if (f.empty() || f.back() != '/')
        f += '/';
    return f;
}

// Both folders are normalised with WithSlash first, so plain concatenation gives paths such as
// "P/ORDER/" for program folder "P"; every resource sits under the program folder except the
// settings file, which goes in the temp folder.
ResourcePaths DerivePaths(std::string_view programFolder, std::string_view tempFolder)
{
    ResourcePaths p;
    p.ProgramFolder = WithSlash(programFolder);
    p.TempFolder = WithSlash(tempFolder);
    const std::string& pf = p.ProgramFolder;
    p.HelpFile = pf + "Help_Marlin.chm";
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
    // The error-code overload reports failure here instead of throwing, and on failure "/tmp/" is
    // returned.
    std::error_code ec;
    fs::path t = fs::temp_directory_path(ec);
    return WithSlash(ec ? std::string("/tmp") : t.string());
}

namespace {

// Same order as WritePrecision's indices; ReadPrecision spells the same keys out, so a renamed key
// must change in both places. DigitAfterE is not among them and is stored only for the global
// "Precision" section.
constexpr const char* kPrecisionKeys[] = { "Decimal", "Erase Zero", "Max Fixed", "Min Fixed", "Mean", "Erase Zero in Exponent" };

bool FolderExists(const std::string& f)
{
    std::error_code ec;
    // An empty path counts as missing, and a filesystem error caught through the error code also
    // counts as missing.
    return !f.empty() && fs::is_directory(f, ec);
}

PrecisionRecord ReadPrecision(const IniFile& ini, const std::string& section, PrecisionRecord def)
{
    // Fields start from def, so a missing key keeps the default, and DigitAfterE is never read
    // here and stays as def has it.
    PrecisionRecord r = def;
    r.Scientific = false; // never stored: records start in fixed format
    r.Decimal = ini.getInt(section, "Decimal", def.Decimal);
    r.EraseZero = ini.getBool(section, "Erase Zero", def.EraseZero);
    r.MaxFixed = ini.getReal(section, "Max Fixed", def.MaxFixed);
    r.MinFixed = ini.getReal(section, "Min Fixed", def.MinFixed);
    r.Mean = ini.getInt(section, "Mean", def.Mean);
    r.EraseZeroInExponent = ini.getBool(section, "Erase Zero in Exponent", def.EraseZeroInExponent);
    return r;
}

void WritePrecision(IniFile& ini, const std::string& section, const PrecisionRecord& r)
{
    // Writes the six keys ReadPrecision reads; neither Scientific nor DigitAfterE is written.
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
    const int n = ini.getInt("Files", countKey, 0);
    if (n < 0 || n > max)
        return out;
    // Names are looked up as nameKey plus the 1-based index, so "Open File Name " gives "Open File
    // Name 1"; blank names are skipped, so a count of 3 with entry 2 empty returns 2 names.
    for (int i = 1; i <= n; ++i) {
        std::string name = ini.getString("Files", std::string(nameKey) + std::to_string(i), "");
        if (!name.empty())
            out.push_back(std::move(name));
    }
    return out;
}

void WriteList(IniFile& ini, const char* countKey, const char* nameKey, const std::vector<std::string>& names, int max)
{
    // At most max names are written, the count first and then one key per name under the naming
    // ReadList reads; with 12 names and max 10 the count is 10 and names 11 and 12 are dropped.
    const int n = static_cast<int>(std::min<std::size_t>(names.size(), static_cast<std::size_t>(max)));
    ini.setInt("Files", countKey, n);
    for (int i = 1; i <= n; ++i)
        ini.set("Files", std::string(nameKey) + std::to_string(i), names[static_cast<std::size_t>(i - 1)]);
}

SettingsResult WriteIni(const ResourcePaths& paths, std::string (*apply)(std::string_view, const Settings&), const Settings& s)
{
    std::string existing;
    // A missing file, or one that exists but cannot be read, leaves the merge to start from empty
    // text instead of failing the save; the result carries WriteFileAtomic's ok flag and message.
    if (fs::exists(paths.SettingsFile) && !ReadFileBytes(paths.SettingsFile, existing).ok)
        existing.clear();
    const FileResult w = WriteFileAtomic(paths.SettingsFile, apply(existing, s));
    return { w.ok, w.message };
}

} // namespace

Settings SettingsFromIni(std::string_view iniText, const ResourcePaths& paths)
{
    const IniFile ini = IniFile::Parse(iniText);
    Settings s;
    const std::string& pf = paths.ProgramFolder;

    // A stored folder that is no longer a directory falls back to the program folder; the image
    // catalog below is taken as stored, without this check.
    auto checkedFolder = [&](const char* key) {
        std::string f = ini.getString("Catalog", key, pf);
        return FolderExists(f) ? f : pf;
    };
    s.LastCatalog = checkedFolder("Last Open Catalog");
    s.ImageCatalog = ini.getString("Catalog", "Image Catalog", pf);
    s.DataImportCatalog = checkedFolder("Data Import Catalog");
    s.DataExportCatalog = checkedFolder("Data Export Catalog");

    // ReadList applies the caps, so a stored count above kMaxOpenFiles or kMaxReopenFiles gives an
    // empty list.
    s.OpenFiles = ReadList(ini, "Open file quantaty", "Open File Name ", kMaxOpenFiles);
    s.ReopenList = ReadList(ini, "Remember file quantaty", "Remember File Name ", kMaxReopenFiles);

    // Each getter's default is the field's current value, so a key absent from the file leaves the
    // constructor's value.
    s.FontName = ini.getString("Font", "Name", s.FontName);
    s.FontSize = ini.getInt("Font", "Size", s.FontSize);

    s.ElementSort = ini.getInt("Options", "Element Sort", s.ElementSort);
    s.InputCSymbol = ini.getBool("Options", "Input C Symbol", s.InputCSymbol);
    s.ExtinctUse = ini.getBool("Options", "Extinct Use", s.ExtinctUse);
    s.ObsoleteUse = ini.getBool("Options", "Obsolete Use", s.ObsoleteUse);
    s.InputCIn80thPosition = ini.getBool("Options", "Input C Symbol in 80th position", s.InputCIn80thPosition);
    s.InputHistoryCodeA = ini.getBool("Options", "Input history code A", s.InputHistoryCodeA);
    s.HistoryCodeIndex = ini.getInt("Options", "History code index", s.HistoryCodeIndex);
    s.UseSpaceInAuthorList = ini.getBool("Options", "Use space in author list", s.UseSpaceInAuthorList);
    s.MainWindowWidth = ini.getInt("Options", "Main window width", s.MainWindowWidth);
    s.MainWindowHeight = ini.getInt("Options", "Main window height", s.MainWindowHeight);
    s.MainWindowMaximized = ini.getBool("Options", "Main window maximized", s.MainWindowMaximized);

    // Buttons with a key default to visible when the key is missing; keyless ones keep false from
    // the constructor.
    for (int i = 0; i < kShowButtonCount; ++i) {
        const ShowButton& b = kShowButtons[static_cast<std::size_t>(i)];
        if (b.Key)
            s.ShowButtons[static_cast<std::size_t>(i)] = ini.getBool("Show Options", b.Key, true);
    }
    // Toolbars are stored as "Toolbar1" to "Toolbar3", visible by default.
    for (int t = 0; t < 3; ++t)
        s.Toolbars[static_cast<std::size_t>(t)] = ini.getBool("Show Options", "Toolbar" + std::to_string(t + 1), true);

    // Order matters: the global record is read first and its DigitAfterE taken from the file, and
    // only then are the column records read, since their fallbacks are built from that
    // DigitAfterE. Their sections run from "Prec_Def_1" to "Prec_Def_" followed by
    // kColumnDefaults.
    s.Precision = ReadPrecision(ini, "Precision", GlobalPrecisionDefault());
    s.Precision.DigitAfterE = ini.getInt("Precision", "Digit after E", s.Precision.DigitAfterE);
    for (int k = 0; k < kColumnDefaults; ++k)
        s.ColumnDefaults[static_cast<std::size_t>(k)] = ReadPrecision(ini, "Prec_Def_" + std::to_string(k + 1),
            ColumnPrecisionDefault(s.Precision.DigitAfterE));
    return s;
}

Settings LoadSettings(const ResourcePaths& paths)
{
    std::string text;
    // An unreadable or missing file gives empty text, so every setting takes its default and the
    // checked catalogs become the program folder.
    if (!ReadFileBytes(paths.SettingsFile, text).ok)
        text.clear();
    return SettingsFromIni(text, paths);
}

std::string SettingsToIni(std::string_view existingText, const Settings& s)
{
    // Builds on the parsed existing text rather than an empty INI, then sets every key
    // SettingsFromIni reads except "Digit after E", which only PrecisionDefaultsToIni writes.
    IniFile ini = IniFile::Parse(existingText);
    ini.set("Catalog", "Last Open Catalog", s.LastCatalog);
    ini.set("Catalog", "Data Import Catalog", s.DataImportCatalog);
    ini.set("Catalog", "Data Export Catalog", s.DataExportCatalog);
    ini.set("Catalog", "Image Catalog", s.ImageCatalog);

    WriteList(ini, "Open file quantaty", "Open File Name ", s.OpenFiles, kMaxOpenFiles);
    WriteList(ini, "Remember file quantaty", "Remember File Name ", s.ReopenList, kMaxReopenFiles);

    ini.set("Font", "Name", s.FontName);
    ini.setInt("Font", "Size", s.FontSize);

    ini.setInt("Options", "Element Sort", s.ElementSort);
    ini.setBool("Options", "Input C Symbol", s.InputCSymbol);
    ini.setBool("Options", "Extinct Use", s.ExtinctUse);
    ini.setBool("Options", "Obsolete Use", s.ObsoleteUse);
    ini.setBool("Options", "Input C Symbol in 80th position", s.InputCIn80thPosition);
    ini.setBool("Options", "Input history code A", s.InputHistoryCodeA);
    ini.setInt("Options", "History code index", s.HistoryCodeIndex);
    ini.setBool("Options", "Use space in author list", s.UseSpaceInAuthorList);
    ini.setInt("Options", "Main window width", s.MainWindowWidth);
    ini.setInt("Options", "Main window height", s.MainWindowHeight);
    ini.setBool("Options", "Main window maximized", s.MainWindowMaximized);

    for (int i = 0; i < kShowButtonCount; ++i)
        if (const char* key = kShowButtons[static_cast<std::size_t>(i)].Key)
            ini.setBool("Show Options", key, s.ShowButtons[static_cast<std::size_t>(i)]);
    for (int t = 0; t < 3; ++t)
        ini.setBool("Show Options", "Toolbar" + std::to_string(t + 1), s.Toolbars[static_cast<std::size_t>(t)]);

    WritePrecision(ini, "Precision", s.Precision);
    for (int k = 0; k < kColumnDefaults; ++k)
        WritePrecision(ini, "Prec_Def_" + std::to_string(k + 1), s.ColumnDefaults[static_cast<std::size_t>(k)]);
    return ini.Serialize();
}

std::string PrecisionDefaultsToIni(std::string_view existingText, const Settings& s)
{
    // Touches only the precision sections, writing the column records before the global one and
    // adding "Digit after E", which WritePrecision leaves out.
    IniFile ini = IniFile::Parse(existingText);
    for (int k = 0; k < kColumnDefaults; ++k)
        WritePrecision(ini, "Prec_Def_" + std::to_string(k + 1), s.ColumnDefaults[static_cast<std::size_t>(k)]);
    WritePrecision(ini, "Precision", s.Precision);
    ini.setInt("Precision", "Digit after E", s.Precision.DigitAfterE);
    return ini.Serialize();
}

// Both saves share WriteIni and differ only in the merge function passed to it.
SettingsResult SaveSettings(const ResourcePaths& paths, const Settings& s) { return WriteIni(paths, &SettingsToIni, s); }

SettingsResult SavePrecisionDefaults(const ResourcePaths& paths, const Settings& s)
{
    return WriteIni(paths, &PrecisionDefaultsToIni, s);
}

} // namespace exfor
