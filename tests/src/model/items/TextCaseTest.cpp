/*
 * Checks upper and lower casing of UTF-8 text in Latin and Cyrillic letters.
 */
#include "model/items/TextCase.h"

#include <gtest/gtest.h>

using model::items::toLowerText;
using model::items::toUpperText;

TEST(TextCase, LatinAndCyrillicChangeCaseOtherBytesStay)
{
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // Byte ff never occurs in UTF-8 and d0 lacks its second byte; both must pass through
    // unchanged, without reading past the end.
    for (const Case& c : {Case{"Keen iron sword's", "KEEN IRON SWORD'S", "keen iron sword's"},
             Case{"Ёжик В тумане", "ЁЖИК В ТУМАНЕ", "ёжик в тумане"}, Case{"Щит-таран 5%", "ЩИТ-ТАРАН 5%", "щит-таран 5%"},
             Case{"\xff broken \xd0", "\xff BROKEN \xd0", "\xff broken \xd0"}, Case{"", "", ""}}) {
        EXPECT_EQ(toUpperText(c.text), c.upper) << c.text;
        EXPECT_EQ(toLowerText(c.text), c.lower) << c.text;
    }
}
