#pragma once
// Reading and writing EXFOR text files. Bytes are kept as they are
// (Windows-1251); LF, CR LF, CR or a mix end lines alike when reading, and
// CR LF ends every line written.
#include "exfor/base/status.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// Lines of text without their ends; a final line end does not add an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);
// The same into lines, reusing its storage.
void SplitLines(std::string_view text, std::vector<std::string_view>& lines);
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Files beyond this size are not texts a compiler edits: they are refused.
inline constexpr unsigned long long kMaxTextFileSize = 256ULL << 20;

// The bytes of a regular file of at most kMaxTextFileSize bytes.
Status ReadFileBytes(const std::string& path, std::string& out);
// Refuses bytes that are no text (a NUL byte), naming the file and the line.
Status CheckText(const std::string& path, std::string_view bytes);
// The lines of a text file, without their ends; CheckText applies. looksUtf8
// tells whether the bytes are more likely UTF-8 than Windows-1251.
Status ReadFileLines(const std::string& path, std::vector<std::string>& lines, bool* looksUtf8 = nullptr);

// A file written under a temporary name beside its target and renamed over
// the target only by commit(); otherwise the temporary file is removed, so the
// target is never left half-written. Temporaries of the same target left by
// a process that no longer runs are removed on the way.
class StagedFile {
public:
    explicit StagedFile(const std::string& target, const std::string& tag = "part");
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    const std::string& path() const { return temp_; }
    Status commit();

private:
    std::string target_;
    std::string temp_;
    bool committed_ = false;
};

// Reads files one after another for batch work, into a buffer that only
// grows; large regular files are mapped read-only rather than copied.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    Status read(const std::string& path);
    // The bytes of the last file read; valid until the next read.
    std::string_view bytes() const { return { data_, size_ }; }

private:
    void unmap();
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};
// Writes through a temporary file beside the target, then renames it over the
// target, so the old file stays whole when anything fails. A symbolic link is
// followed: the file it points to is replaced.
Status WriteFileAtomic(const std::string& path, std::string_view bytes);

} // namespace exfor
