#include "globals/Palette.h"

#include <gtest/gtest.h>

// The value of a colour tag spells all six digits, leading zeros too, and leaves out
// any alpha byte above them.
TEST(Palette, TagValueWritesSixDigitsOfTheColourOnly)
{
    struct Case {
        uint32_t colour;
        const char* tag;
    };
    for (const Case& c : {Case{Palette::magic, "0x43C1D7"}, Case{0x0000FF, "0x0000FF"}, Case{0x00A0B0, "0x00A0B0"},
             Case{0xFF312612, "0x312612"}, Case{0, "0x000000"}})
        EXPECT_EQ(Palette::tagValue(c.colour), c.tag) << std::hex << c.colour;
}
