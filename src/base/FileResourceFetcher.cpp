#include "base/FileResourceFetcher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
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
    // Read at the file's size in one go: a music file is megabytes, and growing the
    // buffer byte by byte as it fills cost the main thread milliseconds and, for a
    // while, twice the file's memory.
    std::vector<uint8_t> bytes;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        // A file that grew meanwhile: the rest as it comes.
        if (in)
            bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes;
    }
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
