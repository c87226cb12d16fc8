#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the sound players read their bytes: a folder on disk or a ZIP archive, both
// laid out like the expansion archive's "audio/" folder.
class IResourceFetcher {
public:
    struct FileRecord {
        std::string name;
    };

    virtual ~IResourceFetcher() = default;
    // The whole content of the file, or none when it is missing.
    virtual std::optional<std::vector<uint8_t>> getBytes(const std::string& path) = 0;
    // The plain files of the folder; empty when the folder is missing.
    virtual std::vector<FileRecord> getFiles(const std::string& folder) = 0;
};
