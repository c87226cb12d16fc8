/*
 * Checks the loading test's screen cycle by plain calls, without running the shell: which screen
 * follows the shown one, how the switch log is thinned out, and that a built screen schedules
 * nothing while the test is off.
 */
#include "TestManager.h"
#include "common/Helper.h"

#include "src/RegistryFixture.h"

#include <algorithm>

using TestManagerTest = RegistryFixture;

TEST_F(TestManagerTest, LoadingTestCyclesFourScreensAndLogsEveryTenthSwitch)
{
    struct Case {
        const char* shown;
        const char* next;
    };
    for (const Case& c : {Case{"MapScreen", "InventoryScreen"}, Case{"InventoryScreen", "QuestsScreen"},
             Case{"QuestsScreen", "TownScreen"}, Case{"TownScreen", "MapScreen"}, Case{"MainMenuScreen", ""}}) {
        EXPECT_EQ(TestManager::nextInCycle(c.shown), c.next) << c.shown;
    }

    TestManager::testLoadingSwitchCount = 0;
    // 21 calls take the counter from 0 to 20, the shortest run that reaches a third logged switch.
    for (int i = 0; i < 21; ++i)
        TestManager::testLoadingSwitch();
    auto switches = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return messageOf(l).find("switch::count=") != std::string::npos; });
    EXPECT_EQ(switches, 3);  // at 0, 10 and 20
}

TEST_F(TestManagerTest, WithTheTestOffNoScreenSwitchesByItself)
{
    TestManager::testLoading = false;
    TestManager::onScreenBuilt("MapScreen");
    EXPECT_EQ(Helper::pendingDelays(), 0u);
}
