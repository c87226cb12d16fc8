/*
 * Declares the disk-backed fetcher: a root folder that subclasses may replace after construction,
 * and a sub-path that is set once, for the two lookups of IResourceFetcher.
 */
#pragma once
#include "base/IResourceFetcher.h"

#include <filesystem>

// Reads files below `folder` / `subPath`. Sub-folders are not listed.
class FileResourceFetcher : public IResourceFetcher {
public:
    FileResourceFetcher(std::filesystem::path folder, std::string subPath);

    std::optional<std::vector<uint8_t>> getBytes(const std::string& path) override;
    std::vector<FileRecord> getFiles(const std::string& folder) override;

protected:
    void setFolder(std::filesystem::path folder) { _folder = std::move(folder); }

private:
    std::filesystem::path _folder;
    std::string _subPath;
};
