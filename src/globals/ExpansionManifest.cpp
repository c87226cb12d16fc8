#include "globals/ExpansionManifest.h"

#include "common/Helper.h"
#include "engine/io/File.h"
#include "engine/io/ZipExtractor.h"
#include "globals/ExpansionArchive.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One unpacked file: what the archive says of it and what the file looked like when
// the note was written.
struct Noted {
    engine::io::ZipExtractor::Entry entry;
    std::string fileStamp;
};

// Size and time of a file itself (a link in its place is not followed); empty when
// there is none.
std::string fileStamp(const fs::path& file)
{
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "."
        + std::to_string(info.st_mtim.tv_nsec);
}

bool matchesArchive(const fs::path& file, const engine::io::ZipExtractor::Entry& entry)
{
    std::error_code ec;
    if (fileStamp(file).empty() || fs::file_size(file, ec) != entry.size || ec)
        return false;
    const auto checksum = engine::io::ZipExtractor::fileChecksum(file);
    return checksum && *checksum == entry.crc;
}

// The note's files, or none when there is no note of this very archive.
std::optional<std::vector<Noted>> readNote(const fs::path& dir, const std::string& name)
{
    const fs::path note = dir / ExpansionManifest::fileName(name);
    if (!engine::io::fileExists(note))
        return std::nullopt;
    std::istringstream text;
    try {
        text.str(engine::io::readFile(note, 1u << 20));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string header;
    if (!std::getline(text, header) || header != "archive " + ExpansionArchive::archiveStamp(dir / (name + ".obb")))
        return std::nullopt;
    std::vector<Noted> files;
    for (std::string line; std::getline(text, line);) {
        // CRC SIZE FILESIZE FILETIME RELATIVE
        unsigned crc = 0;
        uint64_t size = 0;
        char fileSize[32] = {}, fileTime[48] = {};
        int used = 0;
        if (std::sscanf(line.c_str(), "%x %" SCNu64 " %31s %47s %n", &crc, &size, fileSize, fileTime, &used) < 4 || used <= 0
            || used >= int(line.size()))
            return std::nullopt;
        const fs::path relative = line.substr(std::size_t(used));
        // A note names files inside the unpack only: anything else is no note of ours.
        if (engine::io::ZipExtractor::safeRelativePath(relative.string()) != relative)
            return std::nullopt;
        files.push_back({{relative, size, crc}, std::string(fileSize) + " " + fileTime});
    }
    return files;
}

}

std::string ExpansionManifest::fileName(const std::string& archiveName)
{
    return "." + archiveName + ".unpacked";
}

void ExpansionManifest::write(const fs::path& dir, const std::string& name)
{
    std::string error;
    const auto entries = engine::io::ZipExtractor::fileEntries(dir / (name + ".obb"), error);
    if (!entries) {
        Helper::logError("ZarkwellMobile.expansion", error, true);
        return;
    }
    std::string note = "archive " + ExpansionArchive::archiveStamp(dir / (name + ".obb")) + "\n";
    for (const auto& entry : *entries) {
        // A file missing now is noted as such and looked at again at the next start.
        std::string stamp = fileStamp(dir / name / entry.relative);
        if (stamp.empty())
            stamp = "0 0";
        char head[64];
        std::snprintf(head, sizeof head, "%08x %" PRIu64 " ", unsigned(entry.crc), entry.size);
        note += head + stamp + " " + entry.relative.string() + "\n";
    }
    try {
        engine::io::writeFileAtomic(dir / fileName(name), note);
    } catch (const std::exception& e) {
        Helper::logError("ZarkwellMobile.expansion", e, true);
    }
}

std::vector<fs::path> ExpansionManifest::mend(const fs::path& dir, const std::string& name)
{
    const fs::path target = dir / name;
    std::vector<engine::io::ZipExtractor::Entry> suspects;
    if (const auto noted = readNote(dir, name)) {
        // The cheap look: a file as it was when the note was written is left alone.
        for (const Noted& file : *noted) {
            if (fileStamp(target / file.entry.relative) != file.fileStamp)
                suspects.push_back(file.entry);
        }
        if (suspects.empty())
            return {};
    } else {
        std::string error;
        const auto entries = engine::io::ZipExtractor::fileEntries(dir / (name + ".obb"), error);
        if (!entries) {
            Helper::logError("ZarkwellMobile.expansion", error, true);
            return {};
        }
        suspects = *entries;
    }
    std::vector<fs::path> damaged;
    for (const auto& entry : suspects) {
        if (!matchesArchive(target / entry.relative, entry))
            damaged.push_back(entry.relative);
    }
    if (!damaged.empty()) {
        std::string error;
        std::string names;
        for (const auto& file : damaged)
            names += (names.empty() ? "" : ", ") + file.string();
        if (!engine::io::ZipExtractor::extractAgain(dir / (name + ".obb"), target, damaged, error, engine::io::ZipExtractor::Limits{})) {
            Helper::logError("ZarkwellMobile.expansion", "cannot mend " + names + ": " + error, true);
            return {};
        }
        Helper::logError("ZarkwellMobile.expansion", "unpacked again what differed from the archive: " + names, true);
    }
    write(dir, name);
    return damaged;
}
