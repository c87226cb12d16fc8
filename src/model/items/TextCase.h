#pragma once
#include <string>

namespace model::items {

// Letter case of whole UTF-8 texts for item names, which mix Latin and Cyrillic:
// ASCII, Latin-1 letters and the Cyrillic block change case; every other character
// stays. (Helper::capitalize gives the first-letter form.)
std::string toUpperText(const std::string& text);
std::string toLowerText(const std::string& text);

}
