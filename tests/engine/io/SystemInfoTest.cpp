/*
 * Feeds made-up environment values to the language lookup and checks that the machine's
 * description and clock give plausible results.
 */
#include "engine/io/SystemInfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, PreferredLanguagesFromTheEnvironment)
{
    struct Case { const char *language, *lcAll, *lcMessages, *lang; std::vector<std::string> tags; };
    // A filled language list wins over the others. C and POSIX name no language, so with C in
    // lcAll the lookup goes on to lang.
    const Case cases[] = {
        {"", "", "", "ru_RU.UTF-8", {"ru-RU"}},
        {"ru:en_US", "", "", "de_DE.UTF-8", {"ru", "en-US"}},
        {"", "C", "", "en_US.UTF-8", {"en-US"}},
        {"", "", "en_GB.UTF-8@euro", "ru_RU", {"en-GB"}},
        {"", "POSIX", "", "", {}},
        {"::", "", "", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::io::preferredLanguagesFrom(c.language, c.lcAll, c.lcMessages, c.lang), c.tags) << c.language << c.lang;
}

TEST(SystemInfo, DescribesTheMachine)
{
    EXPECT_FALSE(engine::io::systemDescription().empty());
    EXPECT_GT(engine::io::epochMilliseconds(), 1.6e12);
}
