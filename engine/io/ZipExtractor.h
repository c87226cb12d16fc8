#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::io {

// Unpacks a ZIP archive into a folder that appears only when it is complete: the
// entries go to a hidden temporary folder beside the target, which is renamed to the
// target at the end. Entries that would land outside the target (absolute names,
// "..", backslashes, drive letters) and symbolic links make the whole archive fail;
// files are created new, never through an existing link. On failure nothing is left
// behind and `error` says why.
class ZipExtractor {
public:
    // The game's archive holds about two dozen sounds, 21 MB unpacked, none over 2 MB:
    // these leave it room to grow a few times over and stop a bomb early.
    struct Limits {
        uint64_t maxEntryBytes = 16ull << 20;
        uint64_t maxTotalBytes = 64ull << 20;
        uint64_t maxEntries = 1000;
    };

    // Why an extraction failed: the archive broke a limit (it will break it again, so
    // it is worth remembering), or anything else (unreadable, unsafe, disk trouble).
    enum class Failure { None, OverLimit, Other };

    static bool extract(const std::filesystem::path& archive, const std::filesystem::path& target, std::string& error);
    static bool extract(const std::filesystem::path& archive, const std::filesystem::path& target, std::string& error,
        const Limits& limits, Failure* failure = nullptr);

    // A file entry as the archive's directory records it.
    struct Entry {
        std::filesystem::path relative;  // under the target
        uint64_t size = 0;
        uint32_t crc = 0;  // CRC-32 of the unpacked bytes
    };
    // The file entries, in the archive's order; none, and `error`, when the archive
    // cannot be read or holds an entry that extract() would refuse.
    static std::optional<std::vector<Entry>> fileEntries(const std::filesystem::path& archive, std::string& error);
    // Unpacks the entries named (relative paths) again into an existing target, each
    // through a temporary file renamed over what stands there.
    static bool extractAgain(const std::filesystem::path& archive, const std::filesystem::path& target,
        const std::vector<std::filesystem::path>& entries, std::string& error, const Limits& limits);
    // The CRC-32 of a file's bytes, as an archive records it; none when it cannot be read.
    static std::optional<uint32_t> fileChecksum(const std::filesystem::path& file);

    // The entry name as a relative path under the target, or empty when it is unsafe.
    static std::filesystem::path safeRelativePath(const std::string& entryName);
    // Where the archive is unpacked before the rename.
    static std::filesystem::path temporaryFolderFor(const std::filesystem::path& target);
};

}
