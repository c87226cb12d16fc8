/*
 * Checks that created ids have the 8-4-4-4-12 shape in upper-case hex, do not repeat within a run
 * of 200, and pass the same validator that must turn down near misses.
 */
#include "common/GUID.h"

#include <gtest/gtest.h>

#include <set>

TEST(GUID, HasTheShapeOfGroupedUpperHex)
{
    const std::string guid = GUID::create();
    ASSERT_EQ(guid.size(), 36u);
    for (std::size_t i = 0; i < guid.size(); ++i) {
        // Dashes follow the groups: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(guid[i], '-') << guid;
        else
            EXPECT_TRUE((guid[i] >= '0' && guid[i] <= '9') || (guid[i] >= 'A' && guid[i] <= 'F')) << guid;
    }
    EXPECT_TRUE(GUID::isWellFormed(guid));
}

TEST(GUID, ManyInOneMillisecondAllDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(GUID::create());
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GUID, WellFormedIsStrict)
{
    // Several cases keep the length of 36 so that only the characters can fail them. '@' comes
    // just before 'A', ':' just after '9' and 'G' just after 'F', which catches range checks that
    // are off by one.
    for (const char* text : {"", "null", "0123456789ABCDEF0123456789ABCDEF", "01234567-89ab-CDEF-0123-456789ABCDEF",
             "01234567-89AB-CDEF-0123-456789ABCDE", "01234567-89AB-CDEF-0123_456789ABCDEF",
             " 01234567-89AB-CDEF-0123-456789ABCDE", "01234567-89AB-CDEF-0123-456789ABCDEG",
             "G1234567-89AB-CDEF-0123-456789ABCDEF", "01234567-89AB-CDEF-0123-456789ABCDE@",
             "01234567-89AB-CDEF-0123-456789ABCDE:", "01234567-89ab-cdef-0123-456789abcdef",
             "01234567-89AB-CDEF-0123-456789abcdef"}) {
        EXPECT_FALSE(GUID::isWellFormed(text)) << text;
    }
    EXPECT_TRUE(GUID::isWellFormed("01234567-89AB-CDEF-0123-456789ABCDEF"));
}
