/*
 * Checks that text is handled by character rather than by byte, and that malformed UTF-8 is never
 * dropped or fatal. Decoding turns each bad byte into one U+FFFD, while changing letter case
 * leaves bad bytes as they are. The inputs are spelled as byte escapes, so they don't depend on
 * the encoding of the source.
 */
#include "engine/core/LetterCase.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, DecodesWholeSequencesAndReadsEachBadByteAlone)
{
    struct Case { std::string text; std::u32string codes; };
    // Some literals are split in two because a hex escape takes in as many hex digits as follow:
    // "\xD0a" would be read as one escape. In the last row the lead and its one follower each
    // become U+FFFD, and the b after them is kept.
    const Case cases[] = {
        {"", U""},
        {"Ab", U"Ab"},
        {"\xD0\x81\xD0\xB6", U"\u0401\u0436"},             // Ёж
        {"\xE2\x82\xAC\xF0\x9F\x8E\xB2", U"\u20AC\U0001F3B2"}, // three and four bytes
        {"a\xD0", U"a\uFFFD"},                               // cut short at the end
        {"\xD0" "a", U"\uFFFDa"},                            // a lead without its follower
        {"\x80\xFF", U"\uFFFD\uFFFD"},                       // stray continuation, no lead
        {"\xE2\x82" "b", U"\uFFFD\uFFFDb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::decode(c.text), c.codes) << testing::PrintToString(c.text);
}

TEST(Utf8, AppendWritesWhatNextReadsBack)
{
    // Apart from NUL and z, these sit at the edges where the length changes: 0x7F is the last code
    // of one byte, 0x7FF of two, 0xFFFF of three, and 0x10FFFF is the highest code there is.
    for (char32_t code : {U'\0', U'z', char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800),
             char32_t(0xFFFF), char32_t(0x10000), char32_t(0x10FFFF)}) {
        std::string bytes;
        utf8::append(bytes, code);
        std::size_t i = 0;
        EXPECT_EQ(utf8::next(bytes, i), code);
        // next() moves the index past what it read, so it must end exactly at the end of the
        // bytes.
        EXPECT_EQ(i, bytes.size());
    }
}

TEST(Utf8, LengthAndAdvanceCountCharactersNotBytes)
{
    const std::string text = "\xD0\x9F\xD1\x80\xD0\xB8 ok";  // "При ok"
    // Three Cyrillic letters of two bytes each and three ASCII characters: 9 bytes, 6 characters.
    EXPECT_EQ(utf8::length(text), 6u);
    EXPECT_EQ(utf8::advance(text, 0, 3), 6u);
    // Starts and results are byte offsets, while the count is in characters: one letter on from
    // byte 2 is byte 4.
    EXPECT_EQ(utf8::advance(text, 2, 1), 4u);
    EXPECT_EQ(utf8::advance(text, 0, 6), text.size());
    // Stepping exactly to the end is allowed; one character more gives npos.
    EXPECT_EQ(utf8::advance(text, 0, 7), std::string::npos);
}

TEST(LetterCase, LatinLatin1AndCyrillicChangeCaseAndBadBytesStay)
{
    struct Case { std::string text, upper, lower, capitalized; };
    // Capitalizing raises the first character and lowers the rest. The signs × and ÷ lie 0x20
    // apart like a pair of letters, so a plain shift would swap them. The letter ё lies 0x50 from
    // its capital where ж lies 0x20, so it needs its own rule.
    const Case cases[] = {
        {"", "", "", ""},
        {"iRoN", "IRON", "iron", "Iron"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},  // été
        {"\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97"},       // ÷ × stay
        {"\xD1\x91\xD0\xB6", "\xD0\x81\xD0\x96", "\xD1\x91\xD0\xB6", "\xD0\x81\xD0\xB6"},       // ёж
        {"\xFF" "aB", "\xFF" "AB", "\xFF" "ab", "\xFF" "ab"},  // the bad byte is the first character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterCase::toUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(letterCase::toLower(c.text), c.lower) << c.text;
        EXPECT_EQ(letterCase::capitalize(c.text), c.capitalized) << c.text;
    }
}
