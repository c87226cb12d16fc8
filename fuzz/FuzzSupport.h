#pragma once
// Small helpers the fuzz targets share: a scratch folder of their own (one per process,
// so several runs can go on side by side) and file writing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// Removed again when the run ends.
inline std::filesystem::path scratchFolder(const std::string& name)
{
    struct Folders {
        std::vector<std::filesystem::path> made;
        ~Folders()
        {
            std::error_code ec;
            for (const auto& dir : made)
                std::filesystem::remove_all(dir, ec);
        }
    };
    static Folders folders;
    const auto dir = std::filesystem::temp_directory_path() /
        ("zarkwell-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    folders.made.push_back(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string bytesOf(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

}
