/*
 * Reads, replaces, lists and removes files by opening the parent folder first and then working on
 * the bare name inside it. Folders can be anchored, meaning their descriptors stay open in a table
 * guarded by a mutex, and later calls for the same normal path use that descriptor instead of
 * looking the path up again. Writes go to a temporary name, are flushed, and are then renamed into
 * place, with the folder flushed last. Damaged files are kept beside the original under
 * time-stamped names, and the oldest copies are trimmed after a new one is stored. Most failures
 * are thrown as Error, while listing and existence checks answer empty or false.
 */
#include "engine/io/File.h"

#include "engine/core/Error.h"
#include "engine/io/Folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::io {

namespace {

// --- folders kept open ---

struct Anchors {
    std::mutex mutex;
    std::map<std::string, int> folders;  // normal path -> descriptor
    // Called by syncFolder with the bare file name after a folder flush; an empty function means
    // nobody is told.
    std::function<void(const std::string&)> syncObserver;
};

// The function-local static is built at first use, so the table is ready whichever caller comes
// first.
Anchors& anchors()
{
    static Anchors a;
    return a;
}

// Normalizes by text alone: "data/./save/" becomes "data/save", and the loop stops at one
// character so that "/" survives. Links are not resolved and relative paths are not made absolute,
// so a folder is found only under the spelling it was anchored with, after normalizing.
std::string anchorKey(const std::filesystem::path& folder)
{
    std::string key = folder.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

// The name a message gives a file: relative to the game's folders where it lies in one.
std::string shown(const std::filesystem::path& path)
{
    return Folders::instance().nameForLog(path);
}

// A folder open for one call: an anchored folder's own descriptor, else one opened now
// (following links as a path would). fd() is -1 when it could not be opened; error()
// then says why.
class OpenFolder {
public:
    explicit OpenFolder(const std::filesystem::path& folder)
    {
        if (folder.empty()) {
            // A bare file name has no parent path and means the working directory. AT_FDCWD is
            // itself a negative number, which is why failure is tested as fd() == -1 throughout
            // and not as fd() < 0.
            _fd = AT_FDCWD;
            return;
        }
        {
            std::lock_guard lock(anchors().mutex);
            if (auto it = anchors().folders.find(anchorKey(folder)); it != anchors().folders.end()) {
                // The descriptor is borrowed from the table, so _owned stays false and the
                // destructor leaves it open for later calls.
                _fd = it->second;
                return;
            }
        }
        _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        _owned = _fd >= 0;
        // errno is stored at once because later calls may overwrite it before the caller builds
        // its message.
        _error = _fd < 0 ? errno : 0;
    }
    ~OpenFolder()
    {
        if (_owned)
            ::close(_fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return _fd; }
    int error() const { return _error; }

private:
    int _fd = -1;
    bool _owned = false;
    int _error = 0;
};

// The folder a file lies in, open, with the file's name in it.
struct FileInFolder {
    // Holding the folder open lets several steps, such as a stat followed by an open, act in the
    // same folder even if its path is renamed in between.
    explicit FileInFolder(const std::filesystem::path& path) : folder(path.parent_path()), name(path.filename().string()) {}
    OpenFolder folder;
    std::string name;
};

// With the default flags a symbolic link is followed. When the folder is not open, errno is left
// untouched, so the reason has to come from folder.error().
bool statAt(const FileInFolder& file, struct stat& info, int flags = 0)
{
    return file.folder.fd() != -1 && ::fstatat(file.folder.fd(), file.name.c_str(), &info, flags) == 0;
}

// Closes the descriptor on every way out of a scope, including a throw; copying is forbidden
// because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

// The names in an open folder, unsorted.
std::vector<std::string> namesIn(const OpenFolder& folder)
{
    std::vector<std::string> names;
    if (folder.fd() == -1)
        return names;
    // closedir closes the descriptor it was given, so the listing gets one of its own and the
    // folder's stays usable. Opening "." anew, unlike dup, also gives a separate read position, so
    // each listing starts from the beginning.
    const int own = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return names;
    DIR* listing = ::fdopendir(own);
    if (!listing) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

std::string readOpenFile(int fd, const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    struct stat info {};
    // Asked of the open descriptor, since the name may have come to mean another file after readAt
    // looked at it.
    if (::fstat(fd, &info) != 0)
        throw Error("cannot read " + shown(path) + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        throw Error("cannot read " + shown(path) + ": it is a folder");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes)
        throw Error("cannot read " + shown(path) + ": " + std::to_string(size) + " bytes, more than the "
            + std::to_string(maxBytes) + " such a file can hold");
    std::string bytes;
    // The size only serves as a hint here. The loop reads until read answers 0, so a file that
    // reports size 0 but has contents is still read whole.
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived; the read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error("cannot read " + shown(path) + ": " + std::strerror(errno));
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The file may have grown since its size was asked.
        if (bytes.size() > maxBytes)
            throw Error("cannot read " + shown(path) + ": more than the " + std::to_string(maxBytes)
                + " bytes such a file can hold");
    }
    return bytes;
}

std::string readAt(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    FileInFolder file(path);
    struct stat info {};
    if (!statAt(file, info)) {
        // A folder that did not open kept its own error; otherwise errno still holds the one from
        // fstatat.
        const int error = file.folder.fd() == -1 ? file.folder.error() : errno;
        // ENOTDIR means that a part of the path is a file, so nothing can exist below it and it
        // counts as not found.
        if (error == ENOENT || error == ENOTDIR)
            throw Error("file not found: " + shown(path));
        throw Error("cannot read " + shown(path) + ": " + std::strerror(error));
    }
    if (S_ISDIR(info.st_mode))
        throw Error("cannot read " + shown(path) + ": it is a folder");
    Descriptor fd(::openat(file.folder.fd(), file.name.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw Error("cannot read " + shown(path) + ": " + std::strerror(errno));
    return readOpenFile(fd.get(), path, maxBytes);
}

}

bool fileExists(const std::filesystem::path& path)
{
    // Links are followed, so a link to a regular file counts, while a folder, a dangling link or
    // an unreachable parent gives false.
    FileInFolder file(path);
    struct stat info {};
    return statAt(file, info) && S_ISREG(info.st_mode);
}

std::string readFile(const std::filesystem::path& path)
{
    // No size can exceed this limit, so the checks in readOpenFile let every length through.
    return readAt(path, UINTMAX_MAX);
}

std::string readFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    return readAt(path, maxBytes);
}

// Recognizes the names writeFileAtomic makes: "save.xml.tmp4321-7" has its mark at 8 and the tail
// "4321-7", which gives pid 4321. The last ".tmp" counts, and it may not open the name.
bool isTemporaryName(const std::string& name, long* pid)
{
    const auto mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return false;
    const std::string tail = name.substr(mark + 4);
    const auto dash = tail.find('-');
    // Both numbers need at least one digit. At most nine digits before the dash keep the value
    // below 1,000,000,000, so stol cannot overflow even a 32-bit long.
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() || dash > 9)
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // Only the first dash is excused, so a tail such as "12-3-4" is refused.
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
    OpenFolder open(folder);
    for (const std::string& name : namesIn(open)) {
        long pid = 0;
        if (!isTemporaryName(name, &pid))
            continue;
        struct stat info {};
        // The entry itself is examined, not what it links to, so links and folders with such a
        // name are left alone.
        if (::fstatat(open.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A writer that still runs (another start of the game) keeps its file.
        if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)))
            continue;
        // Reached when the pid in the name is 0 or no such process exists. Signal 0 merely probes,
        // and EPERM means the process exists under another user. Pid 0 is not probed, since kill
        // would take it as the caller's own process group.
        if (::unlinkat(open.fd(), name.c_str(), 0) == 0)
            ++removed;
    }
    return removed;
}

namespace {

// write may take only part of the data: if it accepts 60 of 100 bytes, the next round offers the
// 40 from offset 60. A result of 0 is treated as failure, so the loop cannot spin without
// progress.
void writeAll(int fd, const std::string& bytes, const std::filesystem::path& path)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Error("cannot write " + shown(path) + ": " + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
}

// Makes a rename in the folder durable. A file system that cannot flush a folder
// (EINVAL) keeps its renames as it can.
void syncFolder(int folder, const std::string& name, const std::filesystem::path& path)
{
    // AT_FDCWD is a marker and not an open file, so fsync needs a real descriptor for the working
    // directory, which is closed again below.
    const int fd = folder == AT_FDCWD ? ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : folder;
    const int result = fd < 0 ? -1 : ::fsync(fd);
    // Saved before close, which could replace it.
    const int error = errno;
    if (folder == AT_FDCWD && fd >= 0)
        ::close(fd);
    if (result != 0 && error != EINVAL)
        throw Error("cannot write " + shown(path) + ": its folder was not flushed: " + std::strerror(error));
    // The observer is copied under the lock and called after its release, so it may use this
    // file's functions, which take the same mutex, without a deadlock.
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(anchors().mutex);
        observer = anchors().syncObserver;
    }
    if (observer)
        observer(name);
}

}

// Until the rename, the old file stays whole under its name; afterwards the name leads to the
// complete new bytes. A reader that opens the name therefore finds one or the other, not a
// mixture.
void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes)
{
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    // A failure to create the folders is not reported here; it shows when the folder is opened
    // just below.
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec))
        std::filesystem::create_directories(path.parent_path(), ec);
    FileInFolder file(path);
    if (file.folder.fd() == -1)
        throw Error("cannot write " + shown(path) + ": " + std::strerror(file.folder.error()));
    // The pid separates processes and the counter separates writes within one, including those on
    // other threads. The temporary lies in the target's folder because a rename cannot cross file
    // systems.
    const std::string temp = file.name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    const int dir = file.folder.fd();
    int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Error("cannot write " + shown(path) + ": " + std::strerror(errno));
    try {
        writeAll(fd, bytes, path);
        // Flushing before the rename matters: otherwise a power cut could leave the new name on
        // contents that had not reached the disk.
        if (::fsync(fd) != 0)
            throw Error("cannot write " + shown(path) + ": " + std::strerror(errno));
    } catch (...) {
        ::close(fd);
        ::unlinkat(dir, temp.c_str(), 0);
        throw;
    }
    ::close(fd);
    if (::renameat(dir, temp.c_str(), dir, file.name.c_str()) != 0) {
        // Kept because the clean-up call may change errno before the message is made.
        int err = errno;
        ::unlinkat(dir, temp.c_str(), 0);
        throw Error("cannot write " + shown(path) + ": " + std::strerror(err));
    }
    // A throw from here comes after the rename, so the new contents are already in place though
    // the caller gets an Error.
    syncFolder(dir, file.name, path);
}

// listFolder sorts the names and the time stamp has a fixed width with the largest unit first, so
// the copies come out oldest first. trimDamagedCopies depends on that order.
std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& path)
{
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
    OpenFolder folder(path.parent_path());
    auto now = time_point_cast<milliseconds>(system_clock::now());
    // A taken name moves the time on by a millisecond and tries again; seconds are derived anew
    // each round, so 999 carries into the next second.
    for (;; now += milliseconds(1)) {
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm utc{};
        ::gmtime_r(&seconds, &utc);
        char stamp[32];
        // tm_year counts from 1900 and tm_mon from 0. The zero padding keeps the stamps sortable
        // as text.
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", utc.tm_year + 1900, utc.tm_mon + 1,
            utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
            static_cast<int>(now.time_since_epoch().count() % 1000));
        auto copy = path;
        copy += std::string(".") + stamp + ".bad";
        struct stat info {};
        // A dangling link also counts as taken because links are not followed. If the folder
        // cannot be opened, the name is returned and the write or rename that follows reports the
        // failure.
        if (folder.fd() == -1 || ::fstatat(folder.fd(), copy.filename().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return copy;
    }
}

void trimDamagedCopies(const std::filesystem::path& path, std::size_t keep)
{
    auto copies = damagedCopies(path);
    // With five copies and keep at 3, indexes 0 and 1 go, the two oldest. The first test guards
    // the unsigned subtraction, which would wrap round when there are fewer copies than keep.
    for (std::size_t i = 0; copies.size() > keep && i < copies.size() - keep; ++i)
        removeFile(copies[i]);
}

}

// The copy is written before trimming, so a failed write costs no older copy, and the new one
// counts towards keep. The file at `path` itself stays as it is.
std::filesystem::path keepDamagedCopy(const std::filesystem::path& path, const std::string& bytes, std::size_t keep)
{
    const auto copy = freeDamagedName(path);
    writeFileAtomic(copy, bytes);
    trimDamagedCopies(path, keep);
    return copy;
}

std::filesystem::path moveDamagedAside(const std::filesystem::path& path, std::size_t keep)
{
    const auto copy = freeDamagedName(path);
    FileInFolder file(path);
    const int dir = file.folder.fd();
    // The rename stays within one open folder and does not need the contents to be readable.
    // Afterwards nothing is left under the original name.
    if (dir == -1 || ::renameat(dir, file.name.c_str(), dir, copy.filename().c_str()) != 0)
        throw Error("cannot move " + shown(path) + " aside: " + std::strerror(dir == -1 ? file.folder.error() : errno));
    syncFolder(dir, copy.filename().string(), copy);
    trimDamagedCopies(path, keep);
    return copy;
}

// Turns the outcome into text for a message, so a failure to keep the file does not replace the
// error being handled. Bytes already read are written as a copy; without them the file itself is
// moved. An empty string still counts as bytes read.
std::string keepDamagedFile(const std::filesystem::path& path, const std::optional<std::string>& bytesRead,
    std::size_t keep)
{
    try {
        const auto copy = bytesRead ? keepDamagedCopy(path, *bytesRead, keep) : moveDamagedAside(path, keep);
        return "kept as " + copy.filename().string();
    } catch (const std::exception& error) {
        return "not kept: " + std::string(error.what());
    }
}

void removeFile(const std::filesystem::path& path)
{
    FileInFolder file(path);
    const int dir = file.folder.fd();
    if (dir == -1) {
        // Without its folder the file cannot exist, so the wanted state is already reached.
        if (file.folder.error() == ENOENT)
            return;
        throw Error("cannot remove " + shown(path) + ": " + std::strerror(file.folder.error()));
    }
    int result = ::unlinkat(dir, file.name.c_str(), 0);
    // An empty folder in the file's place goes as well.
    if (result != 0 && (errno == EISDIR || errno == EPERM))
        result = ::unlinkat(dir, file.name.c_str(), AT_REMOVEDIR);
    // A file that is already gone counts as removed, while a folder that still has entries is
    // refused by the system and throws.
    if (result != 0 && errno != ENOENT)
        throw Error("cannot remove " + shown(path) + ": " + std::strerror(errno));
}

std::vector<std::string> listFolder(const std::filesystem::path& folder)
{
    // The temporary OpenFolder lives until the end of this statement, long enough for the listing.
    // A folder that cannot be opened gives an empty list, just like an empty one.
    std::vector<std::string> names = namesIn(OpenFolder(folder));
    std::sort(names.begin(), names.end());
    return names;
}

void anchorFolder(const std::filesystem::path& folder)
{
    // O_NOFOLLOW refuses a link as the last part of the path, whereas OpenFolder would follow it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw Error("cannot open the folder " + shown(folder) + ": " + std::strerror(errno));
    std::lock_guard lock(anchors().mutex);
    auto [it, added] = anchors().folders.try_emplace(anchorKey(folder), fd);
    // try_emplace leaves an existing entry unchanged, so anchoring again closes the old descriptor
    // and stores the new one, keeping one per key.
    if (!added) {
        ::close(it->second);
        it->second = fd;
    }
}

void releaseAnchoredFolders()
{
    std::lock_guard lock(anchors().mutex);
    for (const auto& [key, fd] : anchors().folders)
        ::close(fd);
    // With the entries gone, later calls open their folders by path again instead of picking up
    // closed numbers.
    anchors().folders.clear();
}

void setFolderSyncObserver(std::function<void(const std::string& fileName)> observer)
{
    std::lock_guard lock(anchors().mutex);
    anchors().syncObserver = std::move(observer);
}

}
