#include "TestManager.h"
#include "common/Helper.h"
#include "engine/core/Clock.h"

#include "src/RegistryFixture.h"

#include <algorithm>
#include <string>
#include <vector>

// The loading test leaves its switches on the clock with no screen manager to take them;
// each test starts it off, at its default delay and with no switch counted.
class TestManagerTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        stopLoadingTest();
    }
    void TearDown() override
    {
        stopLoadingTest();
        RegistryFixture::TearDown();
    }
    static void stopLoadingTest()
    {
        TestManager::testLoading = false;
        TestManager::testLoadingSwitchCount = 0;
        TestManager::testLoadingSwitchDelay = 1500;
    }

    long switchLines() const
    {
        return std::count_if(lines.begin(), lines.end(),
            [](const std::string& l) { return messageOf(l).find("switch::count=") != std::string::npos; });
    }
};

TEST_F(TestManagerTest, TheLoadingTestGoesRoundTheFourScreensAndStopsOnAnyOther)
{
    // From any screen of the round the test comes back to it after the other three, so
    // it runs as long as it is left alone.
    const std::vector<std::string> round = {"MapScreen", "InventoryScreen", "QuestsScreen", "TownScreen"};
    for (std::size_t start = 0; start < round.size(); ++start) {
        std::vector<std::string> visited;
        std::string shown = round[start];
        for (std::size_t step = 0; step <= round.size(); ++step) {
            visited.push_back(shown);
            shown = TestManager::nextInCycle(shown);
        }
        std::vector<std::string> expected;
        for (std::size_t step = 0; step <= round.size(); ++step)
            expected.push_back(round[(start + step) % round.size()]);
        EXPECT_EQ(visited, expected) << "from " << round[start];
    }
    // A screen outside the round is where the test stops: built with the test on, it
    // leaves nothing on the clock.
    TestManager::testLoading = true;
    for (const char* other : {"MainMenuScreen", "HelpScreen", "CreditsScreen", "ShopScreen", "QuestGiverScreen",
             "TeleportScreen", "DungeonScreen", "BattleScreen"}) {
        EXPECT_EQ(TestManager::nextInCycle(other), "") << other;
        TestManager::onScreenBuilt(other);
        EXPECT_EQ(Helper::pendingDelays(), 0u) << other;
    }
}

TEST_F(TestManagerTest, AScreenOfTheRoundHandsOnOnlyOnceTheDelayHasPassed)
{
    TestManager::testLoading = true;
    TestManager::onScreenBuilt("InventoryScreen");
    EXPECT_EQ(Helper::pendingDelays(), 1u);
    engine::Clock::instance().advance(1499);
    EXPECT_EQ(TestManager::testLoadingSwitchCount, 0u) << "switched before the delay";
    engine::Clock::instance().advance(1);
    EXPECT_EQ(TestManager::testLoadingSwitchCount, 1u);
    EXPECT_EQ(Helper::pendingDelays(), 0u);
    EXPECT_EQ(switchLines(), 1) << "the first switch is logged";
}

TEST_F(TestManagerTest, EveryTenthSwitchIsLogged)
{
    for (int i = 0; i < 21; ++i)
        TestManager::testLoadingSwitch();
    EXPECT_EQ(switchLines(), 3);  // at 0, 10 and 20
}

TEST_F(TestManagerTest, WithTheTestOffNoScreenSwitchesByItself)
{
    TestManager::testLoading = false;
    TestManager::onScreenBuilt("MapScreen");
    EXPECT_EQ(Helper::pendingDelays(), 0u);
}
