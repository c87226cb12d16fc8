#include "base/FileResourceFetcher.h"

#include <fstream>
#include <system_error>

FileResourceFetcher::FileResourceFetcher(std::filesystem::path folder, std::string subPath)
    : _folder(std::move(folder)), _subPath(std::move(subPath))
{
}

std::optional<std::vector<uint8_t>> FileResourceFetcher::getBytes(const std::string& path)
{
    std::error_code ec;
    if (_folder.empty() || !std::filesystem::is_directory(_folder, ec))
        return std::nullopt;
    std::filesystem::path file = _folder / (_subPath + path);
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<IResourceFetcher::FileRecord> FileResourceFetcher::getFiles(const std::string& folder)
{
    std::vector<FileRecord> files;
    std::error_code ec;
    if (_folder.empty())
        return files;
    std::filesystem::path dir = _folder / (_subPath + folder);
    if (!std::filesystem::is_directory(dir, ec))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec))
            files.push_back({entry.path().filename().string()});
    }
    return files;
}
