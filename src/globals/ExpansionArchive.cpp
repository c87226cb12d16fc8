#include "globals/ExpansionArchive.h"

#include "common/Helper.h"
#include "engine/io/ZipExtractor.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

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
        if (entry.symlink_status(ec).type() == fs::file_type::regular && file.find(nameMark) != std::string::npos
            && file.size() > 4) {
            name = file.substr(0, file.size() - 4);
            break;
        }
    }
    if (!name)
        return std::nullopt;

    // Only real sub-folders go; links are left alone and never followed.
    for (const auto& entry : entries) {
        if (entry.symlink_status(ec).type() == fs::file_type::directory && entry.path().filename() != *name)
            fs::remove_all(entry.path(), ec);
    }

    const fs::path archive = dir / (*name + ".obb");
    const fs::path target = dir / *name;
    if (!fs::is_regular_file(fs::symlink_status(archive, ec)) || fs::exists(fs::symlink_status(target, ec)))
        return name;

    std::string error;
    if (!engine::io::ZipExtractor::extract(archive, target, error)) {
        Helper::logError("ZarkwellMobile.expansion", error, true);
        return std::nullopt;
    }
    return name;
}
