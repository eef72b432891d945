/*
 * Splits byte text into lines, joins lines with CR LF, reads a whole file into a string, and
 * writes a file by filling a temporary file in the same folder and renaming it over the target.
 * Reading and writing report through a FileResult: ok, plus a message naming the path when it is
 * false.
 */
#include "textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace exfor {

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 60 + 1);
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        // The next LF bounds the search for a CR, so a CR earlier in the same stretch ends the
        // line first.
        const void* hit = std::memchr(text.data() + start, '\n', n - start);
        std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : n;
        // A lone CR also ends a line.
        const void* cr = std::memchr(text.data() + start, '\r', end - start);
        if (cr) {
            const std::size_t c = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
            lines.push_back(text.substr(start, c - start));
            // A CR directly followed by LF is one line end: "a\r\nb" gives "a", then "b" from
            // offset 3.
            start = (c + 1 < n && text[c + 1] == '\n') ? c + 2 : c + 1;
            continue;
        }
        lines.push_back(text.substr(start, end - start));
        // When the LF is the last byte, start reaches n and the loop stops, so "a\n" yields only
        // "a".
        start = end + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines)
{
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

FileResult ReadFileBytes(const std::string& path, std::string& out)
{
    std::error_code ec;
    // A folder is turned away here so the caller gets a clear message instead of a read error.
    if (std::filesystem::is_directory(path, ec))
        return { false, "Cannot read " + path + ": it is a folder" };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return { false, "Cannot open " + path + ": " + std::strerror(errno) };
    out.clear();
    std::error_code sizeError;
    // The size only sizes the buffer; if it cannot be found, reading still runs until fread
    // returns 0.
    const auto size = std::filesystem::file_size(path, sizeError);
    if (!sizeError)
        out.reserve(static_cast<std::size_t>(size));
    char buf[1 << 16];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, got);
    // fread returns 0 both at end of file and on error; ferror tells them apart.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return { false, "Cannot read " + path };
    return { true, {} };
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "data/x.txt" the template is "data/.x.txt.XXXXXX"; keeping it in the same folder lets
    // rename replace the target.
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return { false, "Cannot write " + path + ": " + std::strerror(errno) };
    auto fail = [&](const char* what) {
        // The message is built before close and unlink can change errno.
        const std::string msg = "Cannot write " + path + ": " + what + std::strerror(errno);
        ::close(fd);
        ::unlink(tmpl.c_str());
        return FileResult { false, msg };
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return fail("");
        }
        done += static_cast<std::size_t>(w);
    }
    // Keep the permissions of the file being replaced.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else
        ::fchmod(fd, 0644);
    // The bytes reach the disk before the new name points at them.
    if (::fsync(fd) != 0)
        return fail("");
    if (::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        return { false, "Cannot write " + path + ": " + std::strerror(errno) };
    }
    // If the rename fails, the temporary is removed and the old file is left as it was.
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        const std::string msg = "Cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmpl.c_str());
        return { false, msg };
    }
    return { true, {} };
}

} // namespace exfor
