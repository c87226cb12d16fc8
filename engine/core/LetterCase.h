#pragma once
#include <string>
#include <string_view>

namespace engine::letterCase {

// The one letter-case map of the game, for texts that mix Latin and Cyrillic: ASCII,
// the Latin-1 letters and the Cyrillic block (Ё and the other letters of U+0400 to
// U+045F included) change case; every other character stays. Bytes that are no valid
// UTF-8 are kept as they are.

char32_t toUpper(char32_t code);
char32_t toLower(char32_t code);

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
// The first character in upper case, all others in lower case.
std::string capitalize(std::string_view text);

}
