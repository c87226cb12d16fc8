#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::io {

// Whole-file reading and writing. Errors are engine::Error naming the file.
//
// Every call reaches its file through the folder it lies in, opened once for the call,
// or kept open for good by anchorFolder: files in an anchored folder are read and
// written in the folder that was checked, even when its path is renamed or replaced
// by another folder (or a link) while the game runs.

bool fileExists(const std::filesystem::path& path);
// The whole file as bytes; a missing or unreadable file throws.
std::string readFile(const std::filesystem::path& path);
// The same, but a file larger than `maxBytes` is refused (engine::Error naming the file
// and its size) before anything of it is read.
std::string readFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// Writes a temporary file beside `path`, flushes it to disk, renames it over `path`
// and flushes the folder, so a reader sees either the old or the new file, never half
// of one, and a power cut after the call cannot bring the old one back.
// Missing parent folders are made.
void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes);
// Whether `name` is a temporary file of writeFileAtomic ("NAME.tmpPID-SERIAL"); its
// writer's process id goes to `pid`.
bool isTemporaryName(const std::string& name, long* pid = nullptr);
// Removes the temporaries that a killed writer left in `folder` (not below it): plain
// files of that name pattern whose process is gone, never links or folders, never the
// files of a writer that still runs. Gives how many went.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder);
// Keeps the bytes of a damaged file beside it as "NAME.<UTC time to the millisecond>.bad",
// a new name every time, and removes the oldest such copies beyond `keep`. Gives the
// copy's path. Names sort in time order.
std::filesystem::path keepDamagedCopy(const std::filesystem::path& path, const std::string& bytes, std::size_t keep = 5);
// The same for a file too large to read: it is renamed to such a name.
std::filesystem::path moveDamagedAside(const std::filesystem::path& path, std::size_t keep = 5);
// Keeps a damaged file aside whichever way it failed: the bytes read of it are copied
// (the file stays), and one that was not read (too large, say) is moved aside whole.
// Gives what a log line says of it: "kept as NAME", or "not kept: why".
std::string keepDamagedFile(const std::filesystem::path& path, const std::optional<std::string>& bytesRead,
    std::size_t keep = 5);
// The damaged copies of `path` that keepDamagedCopy made, oldest first.
std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& path);
// Removes the file when it is there; a missing file is no error.
void removeFile(const std::filesystem::path& path);
// The names of the entries of a folder, sorted by name (so every machine lists them
// alike); a missing folder gives none.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

// Keeps `folder` open from now on (see above); an anchor of the same path is replaced.
// Throws engine::Error when it is not a folder that can be opened (never through a link).
void anchorFolder(const std::filesystem::path& folder);
// Closes every anchored folder: their paths are looked up afresh again.
void releaseAnchoredFolders();
// Tests watch the folder flushes of writeFileAtomic: the name of each file whose
// rename was made durable. None set: nothing is told.
void setFolderSyncObserver(std::function<void(const std::string& fileName)> observer);

}
