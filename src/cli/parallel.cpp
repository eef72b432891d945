/*
 * Runs per-file work on several threads while writing the results in input order. Workers claim
 * chunks of file indexes under one mutex and park each result in its own slot of a shared vector.
 * The calling thread waits for the slot at the write position, takes every consecutive ready
 * result at once and writes them outside the lock. A window limits how far the workers may run
 * ahead of the writer. ForEachDocumentInOrder adds file reading on top, with buffers kept per
 * thread.
 */
#include "cli/parallel.h"

#include "exfor/base/memorydocument.h"
#include "exfor/base/textfile.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace cli {

// Example: "4" gives 4, "0" or "-3" give 1, "4x" or "x" give -1 as an error, and empty gives the
// core count; that count is raised to 1, since hardware_concurrency may report 0.
int JobCount(const std::string& option)
{
    int n = 0;
    if (!option.empty()) {
        const auto [end, ec] = std::from_chars(option.data(), option.data() + option.size(), n);
        if (ec == std::errc() && end == option.data() + option.size())
            return std::max(n, 1);
        return -1;
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int ForEachFileInOrder(const std::vector<std::string>& files, int jobs, const std::function<FileResult(const std::string&)>& work,
    std::FILE* out, std::FILE* err, const std::function<std::string(std::size_t, const FileResult&)>& before)
{
    int status = 0;
    // emit runs only on the calling thread, on both paths, so status and the two streams need no
    // lock.
    auto emit = [&](std::size_t k, const FileResult& r) {
        if (before) {
            const std::string sep = before(k, r);
            std::fwrite(sep.data(), 1, sep.size(), out);
        }
        std::fwrite(r.out.data(), 1, r.out.size(), out);
        // out is flushed before err is written, so where both reach one terminal a file's messages
        // come after its output.
        if (!r.err.empty()) {
            std::fflush(out);
            std::fwrite(r.err.data(), 1, r.err.size(), err);
        }
        status = std::max(status, r.status);
    };
    // jobs is clamped to between 1 and the file count; with no files, min gives 0 and max raises
    // it to 1, so the sequential loop below does nothing.
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(files.size())));
    if (jobs <= 1) {
        for (std::size_t k = 0; k < files.size(); ++k)
            emit(k, work(files[k]));
        return status;
    }

    // Workers take files in chunks (one lock per chunk, not per file: a scan
    // spends only tens of microseconds on a file). Results wait in a window
    // ahead of the writer, so memory stays bounded however slow one file is.
    const std::size_t chunk = 16;
    // Example: with 4 jobs the window holds 256 results, and a worker waits once next reaches
    // written + 256.
    const std::size_t window = static_cast<std::size_t>(jobs) * chunk * 4;
    std::vector<std::optional<FileResult>> ready(files.size());
    std::mutex m;
    std::condition_variable space, arrived;
    std::size_t next = 0, written = 0;
    auto worker = [&] {
        std::vector<FileResult> done;
        while (true) {
            std::size_t first, last;
            {
                std::unique_lock lock(m);
                // A worker wakes either when every file is claimed, and then returns, or when the
                // writer has fallen back inside the window.
                space.wait(lock, [&] { return next >= files.size() || next < written + window; });
                if (next >= files.size())
                    return;
                first = next;
                last = std::min(files.size(), first + chunk);
                next = last;
            }
            // work runs without the lock; the results are parked in slots only afterwards, under
            // the lock, all at once.
            done.clear();
            for (std::size_t k = first; k < last; ++k)
                done.push_back(work(files[k]));
            {
                std::lock_guard lock(m);
                for (std::size_t k = first; k < last; ++k)
                    ready[k] = std::move(done[k - first]);
            }
            // notify_one is enough because only the calling thread waits on arrived.
            arrived.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    while (written < files.size()) {
        // Everything ready in order is taken at once and written outside the lock.
        std::vector<FileResult> batch;
        std::size_t from;
        {
            std::unique_lock lock(m);
            // Only the slot at written is waited for: later slots may already be filled, but none
            // is written before it.
            arrived.wait(lock, [&] { return ready[written].has_value(); });
            from = written;
            for (std::size_t k = written; k < files.size() && ready[k].has_value(); ++k) {
                batch.push_back(std::move(*ready[k]));
                ready[k].reset();
            }
        }
        for (std::size_t i = 0; i < batch.size(); ++i)
            emit(from + i, batch[i]);
        {
            std::lock_guard lock(m);
            // written moves forward only after the batch is emitted, and notify_all then lets
            // workers waiting on the window claim more.
            written = from + batch.size();
        }
        space.notify_all();
    }
    // Every file written means every chunk was claimed, so each worker sees next at the end and
    // returns, and the joins finish.
    for (std::thread& t : threads)
        t.join();
    return status;
}

int ForEachDocumentInOrder(const std::vector<std::string>& files, int jobs,
    const std::function<FileResult(const std::string& path, const exfor::LineSource& doc)>& work, int badInput, std::FILE* out,
    std::FILE* err, const std::function<std::string(std::size_t, const FileResult&)>& before)
{
    return ForEachFileInOrder(
        files, jobs,
        [&](const std::string& path) {
            // reader and doc are thread_local, so their buffers are reused for each file on a
            // thread; doc is reset for the thread's next file, so work must not keep it.
            thread_local exfor::FileReader reader;
            thread_local exfor::BufferLines doc;
            exfor::Status r = reader.read(path);
            if (r.ok)
                r = exfor::CheckText(path, reader.bytes());
            if (!r.ok) {
                FileResult result;
                result.err = r.message + "\n";
                // A file that cannot be read still gives a result in its place, so its message
                // comes out in input order like the others.
                result.status = badInput;
                return result;
            }
            doc.reset(reader.bytes());
            return work(path, doc);
        },
        out, err, before);
}

} // namespace cli
