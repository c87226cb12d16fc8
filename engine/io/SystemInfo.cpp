/*
 * Answers questions about the surrounding system: preferred languages, a one-line description, and
 * the wall-clock time. Language choice is split in two: preferredLanguages only collects the
 * environment values, and preferredLanguagesFrom applies the rule to plain strings, so it can be
 * run without touching the environment.
 */
#include "engine/io/SystemInfo.h"

#include <chrono>
#include <cstdlib>

#include <sys/utsname.h>

namespace engine::io {

namespace {

std::string env(const char* name)
{
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "ru_RU.UTF-8@latin" -> "ru-RU"; "C" and "POSIX" -> "".
std::string toTag(std::string value)
{
    // With neither character present the whole value stays. The cut comes before the comparison,
    // so "C.UTF-8" also counts as no language.
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX")
        return "";
    for (char& c : value) {
        if (c == '_')
            c = '-';
    }
    return value;
}

}

std::vector<std::string> preferredLanguagesFrom(const std::string& language, const std::string& lcAll,
    const std::string& lcMessages, const std::string& lang)
{
    std::vector<std::string> tags;
    std::string list = language;
    std::size_t start = 0;
    // "de:ru_RU.UTF-8::C" gives "de" and "ru-RU"; the empty piece and "C" add nothing. After a
    // trailing colon `start` equals the size, where substr still gives an empty string.
    while (start <= list.size() && !list.empty()) {
        std::size_t end = list.find(':', start);
        std::string tag = toTag(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!tag.empty())
            tags.push_back(tag);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (!tags.empty())
        return tags;
    // Only the first variable that yields a tag counts, so the result has at most one entry. One
    // set to "C" is passed over and the next is tried.
    for (const std::string* v : {&lcAll, &lcMessages, &lang}) {
        std::string tag = toTag(*v);
        if (!tag.empty())
            return {tag};
    }
    return {};
}

std::vector<std::string> preferredLanguages()
{
    return preferredLanguagesFrom(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

std::string systemDescription()
{
    struct utsname u {};
    if (uname(&u) != 0)
        return "desktop";
    return std::string(u.sysname) + " " + u.release + " " + u.machine + " " + u.version;
}

double epochMilliseconds()
{
    using namespace std::chrono;
    // A double holds whole milliseconds exactly up to 2^53. The wall clock can be set back, so
    // differences may be negative.
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}
