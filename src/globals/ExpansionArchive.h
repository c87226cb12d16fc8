#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The expansion archive with the sounds and music: a ZIP file in
// "Android/obb/air.Zarkwell/" on external storage whose name contains
// "air.Zarkwell.obb", unpacked once into a folder of its base name beside it.
class ExpansionArchive {
public:
    static constexpr const char* folder = "Android/obb/air.Zarkwell";
    static constexpr const char* nameMark = "air.Zarkwell.obb";

    // Finds the archive, deletes the folders of other archives' unpacks (never another
    // folder), unpacks it when its folder does not exist yet, else mends what was
    // unpacked (ExpansionManifest), and gives the archive's name (its file name without
    // ".obb"), or none without an archive. A failed unpack leaves no folder and gives
    // none: the game runs silent and tries again at the next start.
    // An archive refused for breaking the unpacking limits (a bomb) is remembered by its
    // size and time in a hidden note beside it, and not tried again until it changes.
    static std::optional<std::string> prepare(const std::filesystem::path& externalRoot);

    // The note's name for the archive `name`, and the archive's size-and-time stamp.
    static std::string refusalFileName(const std::string& name);
    static std::string archiveStamp(const std::filesystem::path& archive);
};
