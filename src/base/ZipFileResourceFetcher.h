#pragma once
#include "base/IResourceFetcher.h"

#include <filesystem>

// Reads the same layout as FileResourceFetcher straight out of a ZIP archive, opening
// the archive anew at each call. Files in deeper folders are listed with their
// relative path.
class ZipFileResourceFetcher : public IResourceFetcher {
public:
    ZipFileResourceFetcher(std::filesystem::path archive, std::string subPath);

    std::optional<std::vector<uint8_t>> getBytes(const std::string& path) override;
    std::vector<FileRecord> getFiles(const std::string& folder) override;

    // An entry larger than this is not read (a damaged or hostile archive).
    static constexpr uint64_t kMaxEntryBytes = 256ull << 20;

private:
    std::filesystem::path _archive;
    std::string _subPath;
};
