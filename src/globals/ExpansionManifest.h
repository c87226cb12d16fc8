#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The note of what an unpack of the expansion archive wrote, kept hidden beside the
// archive as ".NAME.unpacked": for every file, the archive's own size and checksum and
// the unpacked file's size and time. At each start the unpacked files are held against
// it, cheaply (one look at each file's size and time); a file that differs is checked
// against the archive's checksum and unpacked again when it does not match. Without a
// note, or with one of another archive (an unpack of an older build, a replaced
// archive), every file is checked against the archive once and the note written.
class ExpansionManifest {
public:
    ExpansionManifest() = delete;

    static std::string fileName(const std::string& archiveName);
    // After a successful unpack of `dir`/NAME.obb into `dir`/NAME.
    static void write(const std::filesystem::path& dir, const std::string& archiveName);
    // Unpacks again what differs from the archive; gives those files (relative paths).
    static std::vector<std::filesystem::path> mend(const std::filesystem::path& dir, const std::string& archiveName);
};
