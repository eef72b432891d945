/*
 * Splits text into lines, reads whole files into memory and replaces files without leaving them
 * half-written. FileReader::read fills a growing buffer or maps large files, ReadFileBytes copies
 * that result, and ReadFileLines adds the NUL check and splitting into owned strings. Writing goes
 * through a temporary file in the target's folder that is renamed over the target only after all
 * bytes are written; StagedFile leaves the writing to its caller and renames on commit(), removing
 * the temporary otherwise.
 */
#include "exfor/base/textfile.h"

#include "exfor/base/codepage.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exfor {

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    SplitLines(text, lines);
    return lines;
}

void SplitLines(std::string_view text, std::vector<std::string_view>& lines)
{
    lines.clear();
    lines.reserve(text.size() / 60 + 1);
    const char* const begin = text.data();
    const std::size_t n = text.size();
    // Files without any CR (the usual LF files) need one search per line.
    const bool hasCr = std::memchr(begin, '\r', n) != nullptr;
    std::size_t start = 0;
    while (start < n) {
        const void* hit = std::memchr(begin + start, '\n', n - start);
        const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - begin) : n;
        if (hasCr) {
            // CR LF ends a line, and so does a lone CR; CR CR LF (a CR LF file
            // whose line ends were converted once more) is one line end too.
            const void* cr = std::memchr(begin + start, '\r', end - start);
            if (cr) {
                const std::size_t c = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
                lines.push_back(text.substr(start, c - start));
                std::size_t after = c + 1;
                while (after < n && text[after] == '\r')
                    ++after;
                // Example: "a\r\r\nb" gives "a" then "b": the CRs after index 1 are skipped and
                // the LF that follows is consumed too; with "a\rb" the next line starts right
                // after the lone CR.
                start = after < n && text[after] == '\n' ? after + 1 : c + 1;
                continue;
            }
        }
        lines.push_back(text.substr(start, end - start));
        // A text ending in LF sets start to n here, so no empty last line is added.
        start = end + 1;
    }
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

FileReader::~FileReader() { unmap(); }

void FileReader::unmap()
{
    if (mapped_)
        ::munmap(mapped_, mappedSize_);
    mapped_ = nullptr;
    mappedSize_ = 0;
}

Status FileReader::read(const std::string& path)
{
    // The previous file's mapping is dropped and the view emptied first, so after any failure
    // bytes() is empty rather than the old file.
    unmap();
    data_ = nullptr;
    size_ = 0;
    // Opened without blocking: opening a named pipe would wait for a writer
    // before fstat could tell that it is no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return { false, "Cannot open " + path + ": " + std::strerror(errno) };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Devices and pipes never end or change as they are read: not a text to open.
        return Status::Fail("Cannot read " + path + (S_ISDIR(st.st_mode) ? ": it is a folder" : ": it is not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (static_cast<unsigned long long>(st.st_size) > kMaxTextFileSize) {
        ::close(fd);
        return Status::Fail("Cannot read " + path + ": it is larger than " + std::to_string(kMaxTextFileSize >> 20) + " MB");
    }
    // Only large files are mapped: mapping and unmapping each small file
    // costs more than copying it, and from several threads at once the
    // kernel serialises the mappings (a library scan on two threads spent
    // five times the system time of one).
    constexpr long long kMapFrom = 8ll << 20;
    // The mapping is private and read-only, and MAP_POPULATE faults its pages in at once; if mmap
    // fails the file is read into the buffer like a small one.
    if (S_ISREG(st.st_mode) && st.st_size >= kMapFrom) {
        void* m = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (m != MAP_FAILED) {
            ::close(fd);
            mapped_ = m;
            mappedSize_ = static_cast<std::size_t>(st.st_size);
            data_ = static_cast<const char*>(m);
            size_ = mappedSize_;
            return { true, {} };
        }
    }
    // Keeps the size_ bytes already read when the buffer is replaced; the buffer is never shrunk,
    // so later files reuse it.
    auto grow = [this](std::size_t want) {
        if (want <= capacity_)
            return;
        auto bigger = std::make_unique_for_overwrite<char[]>(want);
        if (size_ > 0)
            std::memcpy(bigger.get(), buffer_.get(), size_);
        buffer_ = std::move(bigger);
        capacity_ = want;
    };
    // One byte more than the file lets the read that returns 0 come without a doubling: a
    // 10000-byte file gets 10001 bytes, one read of 10000, then end of file. A file that grows
    // while being read doubles the buffer.
    grow(std::max<std::size_t>(4096, static_cast<std::size_t>(st.st_size) + 1));
    for (;;) {
        if (size_ == capacity_)
            grow(capacity_ * 2);
        const ssize_t got = ::read(fd, buffer_.get() + size_, capacity_ - size_);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const std::string msg = "Cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            size_ = 0;
            return { false, msg };
        }
        if (got == 0)
            break;
        size_ += static_cast<std::size_t>(got);
    }
    ::close(fd);
    data_ = buffer_.get();
    return { true, {} };
}

Status ReadFileBytes(const std::string& path, std::string& out)
{
    FileReader reader;
    const Status r = reader.read(path);
    out.assign(reader.bytes());
    return r;
}

Status CheckText(const std::string& path, std::string_view bytes)
{
    const auto nul = bytes.find('\0');
    if (nul == std::string_view::npos)
        return {};
    const std::size_t line = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) + 1;
    return Status::Fail(path + " is not a text file: line " + std::to_string(line) + " holds a NUL byte");
}

Status ReadFileLines(const std::string& path, std::vector<std::string>& lines, bool* looksUtf8)
{
    std::string bytes;
    Status r = ReadFileBytes(path, bytes);
    if (r.ok)
        r = CheckText(path, bytes);
    if (looksUtf8)
        *looksUtf8 = r.ok && LooksLikeUtf8(bytes);
    lines.clear();
    if (r.ok)
        for (std::string_view l : SplitLines(bytes))
            lines.emplace_back(l);
    return r;
}

namespace {

// Temporary files of the same target and tag left by a process that is gone
// (a build killed midway).
void RemoveStaleTemporaries(const std::filesystem::path& dir, const std::string& prefix)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only names of the form prefix + digits count; at most 9 digits keeps the number below
        // 10^9, within a 32-bit pid_t.
        if (name.rfind(prefix, 0) != 0)
            continue;
        const std::string pid = name.substr(prefix.size());
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9)
            continue;
        // Signal 0 only probes the process; the file goes only when the process is reported absent
        // (ESRCH), so a process of another user (EPERM) keeps its file.
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) {
            std::error_code removed;
            std::filesystem::remove(it->path(), removed);
        }
    }
}

} // namespace

StagedFile::StagedFile(const std::string& target, const std::string& tag) : target_(target)
{
    namespace fs = std::filesystem;
    const fs::path t(target);
    const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");
    // Example: target "data/x.txt" with tag "part" gives temporaries "data/.x.txt.part-<pid>"; a
    // file left under this process's own id is removed too.
    const std::string prefix = "." + t.filename().string() + "." + tag + "-";
    RemoveStaleTemporaries(dir, prefix);
    temp_ = (dir / (prefix + std::to_string(::getpid()))).string();
    std::error_code ec;
    fs::remove(temp_, ec);
}

StagedFile::~StagedFile()
{
    if (!committed_) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
    }
}

Status StagedFile::commit()
{
    std::error_code ec;
    // On failure committed_ stays false, so the destructor still removes the temporary.
    std::filesystem::rename(temp_, target_, ec);
    if (ec)
        return { false, "Cannot replace " + target_ + ": " + ec.message() };
    committed_ = true;
    return { true, {} };
}

Status WriteFileAtomic(const std::string& givenPath, std::string_view bytes)
{
    namespace fs = std::filesystem;
    // Through a symbolic link the file it points to is replaced, not the link.
    std::error_code noLink;
    std::string path = givenPath;
    if (fs::is_symlink(givenPath, noLink)) {
        std::error_code linkError;
        // weakly_canonical resolves the link chain, so the rename below lands on the final target
        // and the link itself stays.
        path = fs::weakly_canonical(givenPath, linkError).string();
        if (linkError)
            return Status::Fail("Cannot write " + givenPath + ": " + linkError.message());
    }
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary lies in the target's folder, so rename stays within one file system, where it
    // replaces the name in one step.
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return { false, "Cannot write " + path + ": " + std::strerror(errno) };
    // Closes and removes the temporary, so no failure after mkstemp leaves it behind; the message
    // is built from errno before close can change it.
    auto fail = [&](const char* what) {
        const std::string msg = "Cannot write " + path + ": " + what + std::strerror(errno);
        ::close(fd);
        ::unlink(tmpl.c_str());
        return Status { false, msg };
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
    // With no file to replace, the new file gets mode 0644, since mkstemp itself creates it as
    // 0600.
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else
        ::fchmod(fd, 0644);
    // The data is flushed to disk before the rename, so the name never points at a file whose
    // contents were not written.
    if (::fsync(fd) != 0)
        return fail("");
    // fail() is not used here, since it would close fd a second time.
    if (::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        return { false, "Cannot write " + path + ": " + std::strerror(errno) };
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        const std::string msg = "Cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmpl.c_str());
        return { false, msg };
    }
    return { true, {} };
}

} // namespace exfor
