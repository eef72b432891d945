/*
 * Implements the shared test helpers: listing the EXFOR corpus files in a fixed order, reading a
 * file or a captured stream whole, and a scoped locale whose decimal separator is a comma.
 * CommaLocale first tries the system locale and otherwise compiles one into a per-process
 * temporary folder that its destructor removes.
 */
#include "support/testutil.h"

#include "exfor/base/textfile.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <unistd.h>

namespace testutil {

// An absent or unreadable corpus folder leaves the error in ec and gives an empty list; the names
// are sorted so tests see a fixed order.
std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(CorpusDir(), ec))
        if (e.path().extension() == ".x4")
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const std::string& path)
{
    std::string s;
    exfor::ReadFileBytes(path, s);
    return s;
}

CommaLocale::CommaLocale()
{
    // Counts as success only when setlocale finds the locale and that locale really uses a comma
    // as its decimal point.
    auto comma = [] { return std::setlocale(LC_ALL, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ','; };
    if (!comma()) {
        // The folder name carries the process id so test processes running side by side do not
        // share it.
        folder_ = (std::filesystem::temp_directory_path() / ("kestrel-locale-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder_);
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder_ + "/de_DE.UTF-8 >/dev/null 2>&1";
        // Only when localedef succeeds is LOCPATH pointed at the compiled locale and setlocale
        // tried again; otherwise the locale is left as it was.
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder_.c_str(), 1);
            comma();
        }
    }
    // Decided from the locale actually in force, so a failed retry leaves active_ false.
    active_ = std::localeconv()->decimal_point[0] == ',';
}

CommaLocale::~CommaLocale()
{
    // "C" is restored whether or not the comma locale took hold; LOCPATH and the folder are
    // cleaned up only when a folder was made.
    std::setlocale(LC_ALL, "C");
    if (!folder_.empty()) {
        ::unsetenv("LOCPATH");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

std::string ReadAll(std::FILE* f)
{
    // Rewinds so reading starts at the beginning even when earlier writes left the position at the
    // end.
    std::rewind(f);
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    // The stream is closed here, so callers must not use or close f afterwards.
    std::fclose(f);
    return s;
}

} // namespace testutil
