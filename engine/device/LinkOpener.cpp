/*
 * Turns a link into the one address that may be handed to SDL, with an empty string meaning
 * refusal. Accepted web links pass unchanged; anything else is resolved on disk and must be an
 * existing regular file under the application folder.
 */
#include "engine/device/LinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine::device {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    // std::equal reads as many characters from text as prefix has, so a shorter text must leave
    // here.
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool hasControlCharacters(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}

std::string LinkOpener::target(const std::string& link) const
{
    if (link.empty() || hasControlCharacters(link))
        return {};
    if (startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://"))
        return link.size() > 8 ? link : std::string();
    // Anything else must be a page of our own application folder.
    std::string path = startsWithNoCase(link, "file://") ? link.substr(7) : link;
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(_applicationFolder, ec);
    if (ec || base.empty())
        return {};
    std::filesystem::path candidate = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : base / path;
    // Symbolic links and .. are resolved first, so the folder test below compares real locations.
    auto resolved = std::filesystem::weakly_canonical(candidate, ec);
    if (ec || !std::filesystem::is_regular_file(resolved, ec))
        return {};
    // Compares whole path components: with base /app, /app2/x gives ../app2/x and is refused,
    // though its text begins with /app.
    auto rel = resolved.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..")
        return {};
    return "file://" + resolved.string();
}

bool LinkOpener::open(const std::string& link) const
{
    const std::string address = target(link);
    return !address.empty() && SDL_OpenURL(address.c_str()) == 0;
}

}
