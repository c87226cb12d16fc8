#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The one UTF-8 codec of the game and its tools. Texts come from our own files, but a
// damaged one must not stop anything: a byte that starts no complete, well-formed
// sequence is read alone, as `invalid`, and reading goes on at the next byte.

inline constexpr char32_t invalid = 0xFFFFFFFF;

// The code point that starts at byte `i`, moving `i` past it (or past the one bad byte).
char32_t next(std::string_view text, std::size_t& i);
// Appends the bytes of one code point.
void append(std::string& out, char32_t code);

// A whole text as code points, each bad byte given as `replacement`.
std::u32string decode(std::string_view text, char32_t replacement = 0xFFFD);

// Characters, not bytes: a Russian letter is two bytes. Counts every byte that is not a
// continuation byte.
std::size_t length(std::string_view text);
// The byte `count` characters after byte `from`, or npos past the end.
std::size_t advance(std::string_view text, std::size_t from, std::size_t count);

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}
