#include "globals/ExpansionArchive.h"

#include "common/Helper.h"
#include "engine/io/File.h"
#include "engine/io/ZipExtractor.h"
#include "globals/ExpansionManifest.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder an archive is unpacked into is the archive's name without ".obb"; the
// unpacker writes it first as ".NAME.partial".
bool isUnpackFolderName(std::string name)
{
    if (name.starts_with(".") && name.ends_with(".partial"))
        name = name.substr(1, name.size() - 1 - std::string(".partial").size());
    return (name + ".obb").find(ExpansionArchive::nameMark) != std::string::npos;
}

}

std::optional<std::string> ExpansionArchive::prepare(const fs::path& externalRoot)
{
    std::error_code ec;
    const fs::path dir = externalRoot / folder;
    if (!fs::is_directory(dir, ec))
        return std::nullopt;

    // The desktop's listing order is arbitrary: names in order stand for it.
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });

    std::optional<std::string> name;
    for (const auto& entry : entries) {
        std::string file = entry.path().filename().string();
        // Only a name that ends in ".obb" is an archive: a stray "main.0.air.Zarkwell.obb.bak"
        // would otherwise stand for a folder name and have the real one deleted.
        if (entry.symlink_status(ec).type() == fs::file_type::regular && file.find(nameMark) != std::string::npos
            && file.size() > 4 && file.ends_with(".obb")) {
            name = file.substr(0, file.size() - 4);
            break;
        }
    }
    if (!name)
        return std::nullopt;

    // Only the folders of earlier unpacks go (their names carry the archive's mark, as
    // do the unpacker's half-written ones): whatever else lies here is not the game's.
    // Links are left alone and never followed.
    for (const auto& entry : entries) {
        const std::string file = entry.path().filename().string();
        if (entry.symlink_status(ec).type() == fs::file_type::directory && file != *name && isUnpackFolderName(file))
            fs::remove_all(entry.path(), ec);
    }

    const fs::path archive = dir / (*name + ".obb");
    const fs::path target = dir / *name;
    if (!fs::is_regular_file(fs::symlink_status(archive, ec)))
        return name;
    if (fs::exists(fs::symlink_status(target, ec))) {
        if (fs::is_directory(fs::symlink_status(target, ec)))
            ExpansionManifest::mend(dir, *name);
        return name;
    }

    // An archive refused for its size is not unpacked again until it changes.
    const fs::path refusal = dir / refusalFileName(*name);
    const std::string stamp = archiveStamp(archive);
    std::error_code readError;
    if (fs::is_regular_file(fs::symlink_status(refusal, readError))) {
        try {
            if (engine::io::readFile(refusal, 256) == stamp)
                return std::nullopt;
        } catch (const std::exception&) {
            // An unreadable note is as good as none: the archive is tried.
        }
    }

    std::string error;
    engine::io::ZipExtractor::Failure failure = engine::io::ZipExtractor::Failure::None;
    if (!engine::io::ZipExtractor::extract(archive, target, error, engine::io::ZipExtractor::Limits{}, &failure)) {
        Helper::logError("ZarkwellMobile.expansion", error, true);
        if (failure == engine::io::ZipExtractor::Failure::OverLimit) {
            try {
                engine::io::writeFileAtomic(refusal, stamp);
            } catch (const std::exception& e) {
                Helper::logError("ZarkwellMobile.expansion", e, true);
            }
        }
        return std::nullopt;
    }
    engine::io::removeFile(refusal);
    ExpansionManifest::write(dir, *name);
    return name;
}

std::string ExpansionArchive::refusalFileName(const std::string& name)
{
    return "." + name + ".refused";
}

std::string ExpansionArchive::archiveStamp(const fs::path& archive)
{
    struct stat info {};
    if (::stat(archive.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "."
        + std::to_string(info.st_mtim.tv_nsec);
}
