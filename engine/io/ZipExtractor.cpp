/*
 * Unpacks ZIP archives through libzip and computes CRC-32 values of files on disk through zlib.
 * Entry names from an archive pass through safeRelativePath before they become paths, and both
 * unpacking routes write their bytes with writeEntry. extract builds a whole new tree in a
 * temporary folder and renames it at the end, while extractAgain replaces chosen files inside a
 * folder that exists. fileEntries yields the recorded checksums and the paths in the form
 * extractAgain compares, and fileChecksum yields the value to hold against them.
 */
#include "engine/io/ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

namespace engine::io {

namespace fs = std::filesystem;

namespace {

// extract compares failure texts with these two by value to report Failure::OverLimit, so a limit
// failure has to carry one of them unchanged.
const std::string overLimit = "archive too large";
const std::string tooMany = "too many entries";

// zip_discard closes the archive without writing anything back to it.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

bool isLink(zip_t* zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifted gives
    // 0xA1FF, octal 120777, which is a link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK((attributes >> 16) & 0xffff);
}

// `total` runs on across calls, so the caller starts it at zero once per archive. On failure a
// partly written file may remain, and the caller removes it.
bool writeEntry(zip_t* zip, zip_uint64_t index, const fs::path& file, uint64_t maxBytes, uint64_t& total,
    uint64_t maxTotal, std::string& error)
{
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip, index, 0));
    if (!entry) {
        error = "cannot read entry " + file.filename().string();
        return false;
    }
    // O_EXCL refuses whatever already stands at the path. In extract, two entries that resolve to
    // one path, such as "a" and "./a", therefore fail at the second.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + file.string();
        return false;
    }
    std::vector<char> buffer(1 << 16);
    uint64_t written = 0;
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n < 0) {
            error = "damaged entry " + file.filename().string();
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // The limits count bytes really unpacked, not the size the archive claims, and are checked
        // before the block is written. With full 65536-byte reads and a limit of 16777216, block
        // 256 reaches the limit exactly and passes; one byte more fails.
        written += uint64_t(n);
        total += uint64_t(n);
        if (written > maxBytes || total > maxTotal) {
            error = overLimit;
            ok = false;
            break;
        }
        if (::write(fd, buffer.data(), size_t(n)) != n) {
            error = "cannot write " + file.string();
            ok = false;
            break;
        }
    }
    // Closing can report a write error that came late. An earlier error keeps its own text.
    if (::close(fd) != 0 && ok) {
        error = "cannot write " + file.string();
        ok = false;
    }
    return ok;
}

}

// "a/./b//c" gives "a/b/c". A name that leaves nothing, such as "./", gives an empty path too and
// so counts as unsafe.
fs::path ZipExtractor::safeRelativePath(const std::string& entryName)
{
    if (entryName.empty() || entryName.find('\\') != std::string::npos || entryName.find('\0') != std::string::npos
        || entryName.front() == '/' || (entryName.size() > 1 && entryName[1] == ':'))
        return {};
    fs::path out;
    for (const auto& part : fs::path(entryName)) {
        std::string p = part.string();
        if (p == ".." || p == "/")
            return {};
        if (p.empty() || p == ".")
            continue;
        out /= part;
    }
    return out;
}

// "data/x" gives "data/.x.partial". The shared parent keeps the final rename within one folder,
// and the fixed name lets the next extract find and clear what an interrupted one left.
fs::path ZipExtractor::temporaryFolderFor(const fs::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".partial");
}

bool ZipExtractor::extract(const fs::path& archive, const fs::path& target, std::string& error)
{
    return extract(archive, target, error, Limits{});
}

bool ZipExtractor::extract(const fs::path& archive, const fs::path& target, std::string& error, const Limits& limits,
    Failure* failure)
{
    Failure ignoredFailure = Failure::None;
    Failure& outcome = failure ? *failure : ignoredFailure;
    // Set first, so that every early return reports Other; None is set only after the final
    // rename.
    outcome = Failure::Other;
    std::error_code ec;
    int zipError = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!zip) {
        error = "not a readable archive: " + archive.filename().string();
        return false;
    }
    const fs::path temp = temporaryFolderFor(target);
    fs::remove_all(temp, ec);  // a link there is removed itself, never followed
    // Gives false also when the folder still exists, so leftovers that could not be removed stop
    // the run here instead of mixing with new files. The parent folder must already exist.
    if (!fs::create_directory(temp, ec)) {
        error = "cannot create " + temp.string();
        return false;
    }
    auto fail = [&](const std::string& why) {
        error = why;
        if (why == overLimit || why == tooMany)
            outcome = Failure::OverLimit;
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        return false;
    };

    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    // The sign is tested before the cast, which would turn -1 into a huge count. Folder entries
    // count too: with a limit of 1000, 1001 entries fail.
    if (count < 0 || uint64_t(count) > limits.maxEntries)
        return fail(tooMany);
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        std::string name = rawName ? rawName : "";
        fs::path relative = safeRelativePath(name);
        if (relative.empty())
            return fail("unsafe entry name: " + name);
        if (isLink(zip.get(), zip_uint64_t(i)))
            return fail("link entry: " + name);
        fs::path destination = temp / relative;
        // back() needs a non-empty name; the check of `relative` above ensures it, since an empty
        // name gives an empty path.
        if (name.back() == '/') {
            fs::create_directories(destination, ec);
            if (ec)
                return fail("cannot create " + destination.string());
            continue;
        }
        fs::create_directories(destination.parent_path(), ec);
        if (ec || fs::is_symlink(destination.parent_path(), ec))
            return fail("cannot create " + destination.parent_path().string());
        std::string why;
        if (!writeEntry(zip.get(), zip_uint64_t(i), destination, limits.maxEntryBytes, total, limits.maxTotalBytes, why))
            return fail(why);
    }
    // An existing target folder is replaced only if it is empty; otherwise the rename fails and
    // the temporary folder is removed.
    fs::rename(temp, target, ec);
    if (ec)
        return fail("cannot rename into " + target.string());
    outcome = Failure::None;
    return true;
}

// Sizes and checksums are taken as recorded; nothing is unpacked and no limits apply. Folder
// entries are checked like the others but left out of the list.
std::optional<std::vector<ZipExtractor::Entry>> ZipExtractor::fileEntries(const fs::path& archive, std::string& error)
{
    int zipError = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY, &zipError));
    if (!zip) {
        error = "not a readable archive: " + archive.filename().string();
        return std::nullopt;
    }
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t info;
        zip_stat_init(&info);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW, &info) != 0 || !info.name) {
            error = "cannot read the entries of " + archive.filename().string();
            return std::nullopt;
        }
        const std::string name = info.name;
        const fs::path relative = safeRelativePath(name);
        if (relative.empty() || isLink(zip.get(), zip_uint64_t(i))) {
            error = "unsafe entry name: " + name;
            return std::nullopt;
        }
        if (name.back() != '/')
            entries.push_back({relative, uint64_t(info.size), uint32_t(info.crc)});
    }
    return entries;
}

// Not all or nothing: files replaced before a failure stay replaced. Requested paths that the
// archive lacks are passed over without an error, and maxEntries is not consulted.
bool ZipExtractor::extractAgain(const fs::path& archive, const fs::path& target, const std::vector<fs::path>& entries,
    std::string& error, const Limits& limits)
{
    int zipError = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!zip) {
        error = "not a readable archive: " + archive.filename().string();
        return false;
    }
    uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const std::string name = rawName ? rawName : "";
        const fs::path relative = safeRelativePath(name);
        if (relative.empty() || name.back() == '/' || std::find(entries.begin(), entries.end(), relative) == entries.end())
            continue;
        if (isLink(zip.get(), zip_uint64_t(i))) {
            error = "link entry: " + name;
            return false;
        }
        const fs::path destination = target / relative;
        std::error_code ec;
        fs::create_directories(destination.parent_path(), ec);
        if (ec || fs::is_symlink(destination.parent_path(), ec)) {
            error = "cannot create " + destination.parent_path().string();
            return false;
        }
        fs::path temp = destination;
        // += extends the file name itself ("a.ogg" becomes "a.ogg.partial"), where /= would add a
        // path step. A leftover of that name must go first, because writeEntry only creates new
        // files.
        temp += ".partial";
        fs::remove(temp, ec);
        if (!writeEntry(zip.get(), zip_uint64_t(i), temp, limits.maxEntryBytes, total, limits.maxTotalBytes, error)) {
            fs::remove(temp, ec);
            return false;
        }
        fs::rename(temp, destination, ec);
        if (ec) {
            fs::remove(temp, ec);
            error = "cannot write " + destination.string();
            return false;
        }
    }
    return true;
}

// The checksum is carried from block to block, so the block size does not affect it; an empty file
// gives 0. A link as the last path component gives none.
std::optional<uint32_t> ZipExtractor::fileChecksum(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<unsigned char> buffer(1 << 16);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
        crc = ::crc32(crc, buffer.data(), uInt(n));
    ::close(fd);
    // The loop ends on 0 at the end of the file and on -1 after an error; only the former leaves a
    // checksum of the whole file.
    if (n < 0)
        return std::nullopt;
    return uint32_t(crc);
}

}
