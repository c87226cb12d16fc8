/*
 * Reads, writes, lists and removes whole files, and looks after two kinds of side files:
 * temporaries and dated ".bad" copies. A write goes to a uniquely named temporary that is synced
 * and then renamed over the target; isTemporaryName recognises such names, so
 * removeStaleTemporaries can clear what dead processes left. Damaged files get a free time-stamped
 * name, by copy or by rename, after which the oldest copies beyond the limit go. That trimming
 * relies on listFolder sorting its names. The only shared state is the atomic serial that keeps
 * temporary names apart within one process.
 */
#include "engine/io/File.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace engine::io {

bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string readFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw Error("file not found: " + path.string());
    // On Linux a folder can open for reading and fail only at the read, so it is refused here with
    // its own message.
    if (std::filesystem::is_directory(path, ec))
        throw Error("cannot read " + path.string() + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot read " + path.string() + ": " + std::strerror(errno));
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, not of `in`, so it gives an empty string and no
    // error.
    bytes << in.rdbuf();
    if (in.bad())
        throw Error("cannot read " + path.string());
    return bytes.str();
}

std::string readFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be asked is passed over here; the plain readFile below then throws with
    // the actual reason. A file of exactly maxBytes is accepted.
    if (!ec && size > maxBytes)
        throw Error("cannot read " + path.string() + ": " + std::to_string(size) + " bytes, more than the "
            + std::to_string(maxBytes) + " such a file can hold");
    std::string bytes = readFile(path);
    // The file may have grown since its size was asked.
    if (bytes.size() > maxBytes)
        throw Error("cannot read " + path.string() + ": more than the " + std::to_string(maxBytes)
            + " bytes such a file can hold");
    return bytes;
}

// Splits at the last ".tmp": "save.xml.tmp123-4" has the tail "123-4", so the process id is 123
// and the serial 4. `pid` is written only when the whole name matches.
bool isTemporaryName(const std::string& name, long* pid)
{
    const auto mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return false;
    const std::string tail = name.substr(mark + 4);
    const auto dash = tail.find('-');
    // Both numbers need at least one digit. The limit of nine digits for the process id keeps
    // std::stol from overflowing and the value within a 32-bit pid_t.
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() || dash > 9)
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // Only the first dash is exempt, so a second dash, a sign or a further extension makes the
        // name an ordinary one.
        if (i != dash && (tail[i] < '0' || tail[i] > '9'))
            return false;
    }
    if (pid)
        *pid = std::stol(tail.substr(0, dash));
    return true;
}

std::size_t removeStaleTemporaries(const std::filesystem::path& folder)
{
    std::size_t removed = 0;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
    // and the count so far is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!isTemporaryName(it->path().filename().string(), &pid))
            continue;
        std::error_code statError;
        // symlink_status looks at the entry itself, so a link with a matching name is skipped
        // whatever it points to.
        if (it->symlink_status(statError).type() != std::filesystem::file_type::regular)
            continue;
        // A writer that still runs (another start of the game) keeps its file.
        if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)))
            continue;
        // Reached only when kill with signal 0, which delivers nothing, found no such process.
        // EPERM above means that the process exists but belongs to another user, so its file
        // stays.
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

namespace {

// write may take fewer bytes than asked, so `done` moves on by what was taken and the rest is
// tried again. Empty input makes no call at all.
void writeAll(int fd, const std::string& bytes, const std::filesystem::path& path)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupted the call before any byte was taken is no failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error("cannot write " + path.string() + ": " + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
}

}

void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes)
{
    // The process id keeps processes apart, the serial keeps threads and successive writes of one
    // process apart.
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    // A failure here is not reported by itself; the open below then fails and names the path.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary has to lie in the target's folder, because rename replaces atomically only
    // within one file system.
    auto temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Error("cannot write " + path.string() + ": " + std::strerror(errno));
    try {
        writeAll(fd, bytes, path);
        // The data must reach the disk before the rename; otherwise a crash could leave the new
        // name on a file with missing contents.
        if (::fsync(fd) != 0)
            throw Error("cannot write " + path.string() + ": " + std::strerror(errno));
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept at once, since the unlink below may change errno.
        int err = errno;
        ::unlink(temp.c_str());
        throw Error("cannot write " + path.string() + ": " + std::strerror(err));
    }
}

std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& path)
{
    // The dot belongs to the prefix, so copies of "save.xml" do not count as copies of "save.xm".
    // For "save.xml" a match is 9 + 19 + 4 = 32 characters long.
    const std::string prefix = path.filename().string() + ".";
    std::vector<std::filesystem::path> copies;
    for (const std::string& name : listFolder(path.parent_path())) {
        // NAME.YYYYMMDD-HHMMSS-mmm.bad
        if (name.size() == prefix.size() + 19 + 4 && name.starts_with(prefix) && name.ends_with(".bad"))
            copies.push_back(path.parent_path() / name);
    }
    return copies;
}

namespace {

// A free "NAME.<UTC time to the millisecond>.bad" beside `path`.
std::filesystem::path freeDamagedName(const std::filesystem::path& path)
{
    using namespace std::chrono;
    auto now = time_point_cast<milliseconds>(system_clock::now());
    // When the name is taken, the stamp moves on by one millisecond until a free one is found, so
    // two copies made in the same millisecond both survive.
    for (;; now += milliseconds(1)) {
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm utc{};
        ::gmtime_r(&seconds, &utc);
        char stamp[32];
        // Fixed widths with leading zeros make name order equal time order. A count of 5123 ms
        // falls in second 5 and ends the stamp with "-123".
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1,
            utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
            static_cast<int>(now.time_since_epoch().count() % 1000));
        auto copy = path;
        copy += std::string(".") + stamp + ".bad";
        std::error_code ec;
        // Asked without following links, so a dangling link also counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(copy, ec)))
            return copy;
    }
}

void trimDamagedCopies(const std::filesystem::path& path, std::size_t keep)
{
    auto copies = damagedCopies(path);
    // The first test keeps the unsigned subtraction from wrapping. With 7 copies and keep 5,
    // indexes 0 and 1 go, the two oldest; keep 0 removes them all, the newest included.
    for (std::size_t i = 0; copies.size() > keep && i < copies.size() - keep; ++i)
        removeFile(copies[i]);
}

}

std::filesystem::path keepDamagedCopy(const std::filesystem::path& path, const std::string& bytes, std::size_t keep)
{
    const auto copy = freeDamagedName(path);
    // Written before the trimming, so the new copy counts towards `keep` and older ones go only
    // once it is on disk.
    writeFileAtomic(copy, bytes);
    trimDamagedCopies(path, keep);
    return copy;
}

std::filesystem::path moveDamagedAside(const std::filesystem::path& path, std::size_t keep)
{
    const auto copy = freeDamagedName(path);
    // A rename inside one folder moves no data, so the size of the file does not matter.
    // Afterwards nothing is left at `path`.
    if (::rename(path.c_str(), copy.c_str()) != 0)
        throw Error("cannot move " + path.string() + " aside: " + std::strerror(errno));
    trimDamagedCopies(path, keep);
    return copy;
}

void removeFile(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw Error("cannot remove " + path.string() + ": " + ec.message());
}

std::vector<std::string> listFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Folder order depends on the file system; damagedCopies and the trimming need the sorted one.
    std::sort(names.begin(), names.end());
    return names;
}

}
