#pragma once
#include "base/FileResourceFetcher.h"

#include <optional>
#include <string>

// Reads the "audio/" folder of the expansion archive unpacked on external storage, in
// "Android/obb/air.Zarkwell/" + the archive's name. Without an archive every read
// gives none and the game is silent.
class SoundFetcher : public FileResourceFetcher {
public:
    SoundFetcher(const std::filesystem::path& externalRoot, const std::optional<std::string>& archiveName);
};
