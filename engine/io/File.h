#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::io {

// Whole-file reading and writing. Errors are engine::Error naming the file.

bool fileExists(const std::filesystem::path& path);
// The whole file as bytes; a missing or unreadable file throws.
std::string readFile(const std::filesystem::path& path);
// Writes a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees either the old or the new file, never half of one.
// Missing parent folders are made.
void writeFileAtomic(const std::filesystem::path& path, const std::string& bytes);
// Removes the file when it is there; a missing file is no error.
void removeFile(const std::filesystem::path& path);
// The names of the entries of a folder, sorted by name (so every machine lists them
// alike); a missing folder gives none.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

}
