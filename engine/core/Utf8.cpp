/*
 * Converts between UTF-8 bytes and code points. Decoding goes through next, which moves at least
 * one byte at each call, so a loop over damaged text still ends. The counting functions look only
 * at continuation bytes and decode nothing.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// Needs i < text.size(), as the lead byte is read unchecked.
char32_t next(std::string_view text, std::size_t& i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end is bad: with 2 extra bytes at i = 4 and size 6, 4 + 2 >= 6.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return invalid;
    }
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. D0 96 gives
    // 0x10, then 0x10 << 6 | 0x16 = 0x416.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (!isContinuation(byte)) {
            // Only the lead is skipped, since the byte that broke the sequence may start a good
            // character.
            ++i;
            return invalid;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

void append(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::u32string decode(std::string_view text, char32_t replacement)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = next(text, i);
        out.push_back(code == invalid ? replacement : code);
    }
    return out;
}

std::size_t length(std::string_view text)
{
    std::size_t characters = 0;
    for (unsigned char byte : text)
        if (!isContinuation(byte))
            ++characters;
    return characters;
}

std::size_t advance(std::string_view text, std::size_t from, std::size_t count)
{
    std::size_t at = from;
    while (count > 0 && at < text.size()) {
        ++at;
        // Steps over the rest of the character, so `at` stops on a boundary.
        while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
            ++at;
        --count;
    }
    // Ending exactly at the end is still a position: in a text of two 2-byte letters, count 2 from
    // 0 gives 4, count 3 gives npos.
    return count == 0 ? at : std::string_view::npos;
}

}
