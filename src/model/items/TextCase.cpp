/*
 * Changes the letter case of UTF-8 texts that mix Latin and Cyrillic. Bytes are decoded into code
 * points, each one is mapped on its own by upper or lower, and the result is encoded back to
 * bytes. The mapping is one to one, so a text keeps its number of code points.
 */
#include "model/items/TextCase.h"

#include <vector>

namespace model::items {

namespace {

// A byte that is no valid UTF-8 travels as this plus its value and is written back
// unchanged, so a broken text keeps its bytes.
constexpr char32_t kRawByte = 0x110000;

// Takes the sequence length from the lead byte, then shifts in six bits per continuation byte: C3
// A9 gives 3 << 6 | 0x29 = 0xE9.
std::u32string decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte or a sequence cut short by the end of the text becomes one raw
        // byte; this check also keeps text[i + k] below within bounds.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(kRawByte + lead);
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is given up, so a valid letter starting right after it is still
            // read.
            out.push_back(kRawByte + lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

std::string encode(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        // Must be tested first: raw bytes also lie above 0x10000 and would otherwise be written as
        // four-byte sequences.
        if (c >= kRawByte) {
            out.push_back(static_cast<char>(c - kRawByte));
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    // 0xF7 is the division sign, which sits among the Latin-1 small letters but has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 32;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    // This Cyrillic row lies 80 from its capitals, not 32: U+0451 becomes U+0401.
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;
}

char32_t lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

}

std::string toUpperText(const std::string& text)
{
    std::u32string codes = decode(text);
    for (char32_t& c : codes)
        c = upper(c);
    return encode(codes);
}

std::string toLowerText(const std::string& text)
{
    std::u32string codes = decode(text);
    for (char32_t& c : codes)
        c = lower(c);
    return encode(codes);
}

}
