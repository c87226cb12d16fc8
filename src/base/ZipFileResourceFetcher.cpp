/*
 * Looks up sound files in a ZIP archive by walking its entries in order and comparing full names,
 * built from the sub-path and the requested path. Both lookups open their own handle, which closes
 * itself on every return path, so no archive state is shared between calls. An archive that cannot
 * be opened gives an empty answer, not an exception.
 */
#include "base/ZipFileResourceFetcher.h"

#include <zip.h>

#include <memory>

namespace {

struct ZipCloser {
    // Discarding closes the archive without writing anything back, which suits a read-only handle.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openArchive(const std::filesystem::path& archive)
{
    // With an error code the file test reports trouble as false instead of throwing.
    std::error_code ec;
    if (archive.empty() || !std::filesystem::is_regular_file(archive, ec))
        return nullptr;
    int error = 0;
    return ZipHandle(zip_open(archive.string().c_str(), ZIP_RDONLY, &error));
}

bool isPlainFile(const char* name)
{
    std::string n = name ? name : "";
    return !n.empty() && n.back() != '/';
}

}

ZipFileResourceFetcher::ZipFileResourceFetcher(std::filesystem::path archive, std::string subPath)
    : _archive(std::move(archive)), _subPath(std::move(subPath))
{
}

std::optional<std::vector<uint8_t>> ZipFileResourceFetcher::getBytes(const std::string& path)
{
    ZipHandle zip = openArchive(_archive);
    if (!zip)
        return std::nullopt;
    const std::string wanted = _subPath + path;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        // The plain-file test must come first: it also rejects a null name, which the comparison
        // could not take.
        if (!isPlainFile(name) || wanted != name)
            continue;
        zip_stat_t st;
        // The size is checked before the buffer is allocated, so a huge declared size costs no
        // memory.
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        if (!file)
            return std::nullopt;
        std::vector<uint8_t> bytes(st.size);
        // An empty entry skips the read and returns an empty vector, which callers can tell from a
        // missing file.
        zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        if (read < 0 || zip_uint64_t(read) != st.size)
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

std::vector<IResourceFetcher::FileRecord> ZipFileResourceFetcher::getFiles(const std::string& folder)
{
    std::vector<FileRecord> files;
    ZipHandle zip = openArchive(_archive);
    if (!zip)
        return files;
    const std::string prefix = _subPath + folder;
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!isPlainFile(name))
            continue;
        std::string n = name;
        // With prefix "audio/music" (11 characters), "audio/music/a.mp3" is cut from position 12
        // and listed as "a.mp3".
        if (n.size() > prefix.size() + 1 && n.compare(0, prefix.size(), prefix) == 0)
            files.push_back({n.substr(prefix.size() + 1)});
    }
    return files;
}
