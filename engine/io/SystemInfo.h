#pragma once
#include <string>
#include <vector>

namespace engine::io {

// What the desktop tells about itself.

// The user's preferred languages, best first, as "ll-CC" or "ll" tags ("ru-RU", "de"):
// LANGUAGE (a colon list), else LC_ALL, LC_MESSAGES, LANG; "C" and "POSIX" count as none.
std::vector<std::string> preferredLanguages();
// The same rule over given values (tests).
std::vector<std::string> preferredLanguagesFrom(const std::string& language, const std::string& lcAll,
    const std::string& lcMessages, const std::string& lang);
// A short text describing the machine and the runtime ("Linux 6.1 x86_64 ...").
std::string systemDescription();
// Milliseconds since the Unix epoch, from the wall clock.
double epochMilliseconds();

}
