/*
 * Serves sound tests from a map of paths to bytes, so each test decides which files exist.
 */
#pragma once
#include "base/IResourceFetcher.h"
#include "support/SoundBytes.h"

#include <map>

namespace soundtest {

// A fetcher over files kept in memory, listed like a folder.
class MemoryFetcher : public IResourceFetcher {
public:
    std::map<std::string, std::vector<uint8_t>> files;

    std::optional<std::vector<uint8_t>> getBytes(const std::string& path) override
    {
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<FileRecord> getFiles(const std::string& folder) override
    {
        // Lists direct children without the folder name: for "sounds", "sounds/click.wav" gives
        // "click.wav", while "sounds/a/b.wav" is skipped.
        std::vector<FileRecord> out;
        for (const auto& [path, bytes] : files)
            if (path.rfind(folder + "/", 0) == 0 && path.find('/', folder.size() + 1) == std::string::npos)
                out.push_back({path.substr(folder.size() + 1)});
        return out;
    }
};

}
