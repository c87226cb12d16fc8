/*
 * Changes letter case one code point at a time by fixed offsets, without any locale. The text
 * versions decode with utf8::next, map the code and encode it again.
 */
#include "engine/core/LetterCase.h"

#include "engine/core/Utf8.h"

namespace engine::letterCase {

namespace {

// Maps every character of `text` by `map(code, index)`, copying bad bytes unchanged.
template <class Map>
std::string mapText(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    // Counts characters, not bytes; a bad byte counts as one.
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        const std::size_t start = i;
        const char32_t code = utf8::next(text, i);
        if (code == utf8::invalid)
            out.append(text.substr(start, i - start));
        else
            utf8::append(out, map(code, index));
    }
    return out;
}

}

char32_t toUpper(char32_t c)
{
    // 0xF7 is the division sign, amid the Latin-1 letters. 0xFF stays, since its capital lies
    // outside Latin-1.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    // The second Cyrillic row lies 0x50 from its capitals: ё, 0x451, becomes Ё, 0x401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

char32_t toLower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

std::string toUpper(std::string_view text)
{
    return mapText(text, [](char32_t c, std::size_t) { return toUpper(c); });
}

std::string toLower(std::string_view text)
{
    return mapText(text, [](char32_t c, std::size_t) { return toLower(c); });
}

std::string capitalize(std::string_view text)
{
    return mapText(text, [](char32_t c, std::size_t index) { return index == 0 ? toUpper(c) : toLower(c); });
}

}
