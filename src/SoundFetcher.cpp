#include "SoundFetcher.h"

SoundFetcher::SoundFetcher(const std::filesystem::path& externalRoot, const std::optional<std::string>& archiveName)
    : FileResourceFetcher({}, "audio/")
{
    // The name comes from the folder listing of our own archive folder; one that could
    // step outside it is not taken.
    if (archiveName && !archiveName->empty() && archiveName->find('/') == std::string::npos && *archiveName != ".."
        && *archiveName != ".")
        setFolder(externalRoot / "Android/obb/air.Zarkwell" / *archiveName);
}
