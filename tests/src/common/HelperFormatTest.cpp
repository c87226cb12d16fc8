/*
 * Fixes the exact text that the number and string helpers produce, using tables of input and
 * expected output. The tables dwell on the edges where a format changes, such as wrapping, cutting
 * of fractions and the switch to exponents.
 */
#include "common/Helper.h"

#include <gtest/gtest.h>

TEST(HelperFormat, GroupsDigitsByThree)
{
    struct Case { double n; const char* text; };
    // The groups are parted by a non-breaking blank, so a wrapped message never splits a sum.
    for (const Case& c : {Case{0, "0"}, Case{12.9, "12"}, Case{999, "999"}, Case{1000, "1\u00A0000"},
             Case{1234567, "1\u00A0234\u00A0567"}, Case{-1, "4\u00A0294\u00A0967\u00A0295"},
             Case{4294967296.0 + 5, "5"}}) {
        EXPECT_EQ(Helper::formatNumber(c.n), c.text) << c.n;
    }
}

TEST(HelperFormat, BigNumbersInThousands)
{
    struct Case { double n; const char* text; };
    // Below 10000 the number is printed as it is, fraction included. From there on thousands are
    // cut, not rounded, so 10999.9 is still 10k.
    for (const Case& c : {Case{0, "0"}, Case{9999, "9999"}, Case{9999.5, "9999.5"}, Case{10000, "10k"},
             Case{10999.9, "10k"}, Case{11000, "11k"}, Case{1234567, "1234k"}}) {
        EXPECT_EQ(Helper::formatBigNumbers(c.n), c.text) << c.n;
    }
}

TEST(HelperFormat, NumberTextIsShortestAndPlain)
{
    struct Case { double n; const char* text; };
    // The sum 0.1 + 0.2 needs 17 digits to read back as the same double. Exponents start at 1e21
    // and carry no zero padding.
    for (const Case& c : {Case{1, "1"}, Case{0.5, "0.5"}, Case{0.29, "0.29"}, Case{0, "0"}, Case{-12, "-12"},
             Case{0.1 + 0.2, "0.30000000000000004"}, Case{1e20, "100000000000000000000"}, Case{1e21, "1e+21"},
             Case{1e-7, "1e-7"}}) {
        EXPECT_EQ(persistent::numberText(c.n), c.text) << c.n;
    }
}

TEST(HelperFormat, Capitalize)
{
    struct Case { const char* in; const char* out; };
    // The first letter is raised and the others are lowered. In the escaped cases a change of case
    // may also change the lead byte, as D1 80 becomes D0 A0, so bytes cannot be treated one by
    // one.
    for (const Case& c : {Case{"", ""}, Case{"rusty iron SWORD", "Rusty iron sword"}, Case{"a", "A"},
             Case{"\xD1\x80\xD0\xB6\xD0\x90\xD0\x92\xD0\xAB\xD0\x99", "\xD0\xA0\xD0\xB6\xD0\xB0\xD0\xB2\xD1\x8B\xD0\xB9"},
             Case{"\xD1\x91\xD0\x96", "\xD0\x81\xD0\xB6"}, Case{"1st", "1st"}}) {
        EXPECT_EQ(Helper::capitalize(c.in), c.out) << c.in;
    }
}

TEST(HelperFormat, AppVersionIsTheProjects)
{
    EXPECT_EQ(Helper::getAppVersion(), ZW_VERSION);
}
