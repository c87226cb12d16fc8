// The developers' loading test through the real shell and the real screens: off unless
// the run asks for it, and then the map, the inventory, the journal and the town follow
// one another by themselves, each after the switch delay.
#include "GameStage.h"
#include "TestManager.h"
#include "monetize/DummyAdvertise.h"

#include "src/RunningShellFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class TestManagerLoadingTest : public RunningShellFixture {
protected:
    void TearDown() override
    {
        shell.reset();
        GameStage::reset();
        TestManager::testLoadingRequested = false;
        TestManager::testLoading = false;
        RunningShellFixture::TearDown();
    }

    void start(bool requested)
    {
        TestManager::testLoadingRequested = requested;
        // A run before this one may have left the test on: every start sets it again.
        TestManager::testLoading = !requested;
        startShell();
    }
    // The screens settled one after another over `ms` of game time.
    std::vector<std::string> screensOver(double ms)
    {
        std::vector<std::string> seen;
        for (double t = 0; t < ms; t += frameMs) {
            app->frame(frameMs);
            if (settled() && (seen.empty() || seen.back() != GameStage::screenManager->activeScreenName()))
                seen.push_back(GameStage::screenManager->activeScreenName());
        }
        return seen;
    }
};

TEST_F(TestManagerLoadingTest, AskedForItCyclesTheFourRealScreensWithTheDummyAdLayer)
{
    start(true);
    ASSERT_TRUE(settledOn("MainMenuScreen", 30000));
    EXPECT_TRUE(TestManager::testLoading);
    EXPECT_EQ(TestManager::testLoadingSwitchDelay, 3000);
    EXPECT_NE(std::dynamic_pointer_cast<DummyAdvertise>(GameStage::advertisment), nullptr);

    // The title menu is outside the cycle: nothing moves until the map is entered.
    EXPECT_EQ(screensOver(5000), std::vector<std::string>{"MainMenuScreen"});
    GameStage::screenManager->activateScreen<MapScreen>();
    ASSERT_TRUE(settledOn("MapScreen", 10000));
    // Just short of the delay the map is still there.
    EXPECT_EQ(screensOver(2800), std::vector<std::string>{"MapScreen"});
    const std::vector<std::string> cycle = screensOver(3 * 3000 + 2000);
    EXPECT_EQ(cycle, (std::vector<std::string>{"MapScreen", "InventoryScreen", "QuestsScreen", "TownScreen", "MapScreen"}));
    EXPECT_GE(TestManager::testLoadingSwitchCount, 4u);
}

TEST_F(TestManagerLoadingTest, NotAskedForTheMapStaysAndTheWorkingAdLayerIsMade)
{
    start(false);
    ASSERT_TRUE(settledOn("MainMenuScreen", 30000));
    EXPECT_FALSE(TestManager::testLoading);
    EXPECT_EQ(std::dynamic_pointer_cast<DummyAdvertise>(GameStage::advertisment), nullptr);
    GameStage::screenManager->activateScreen<MapScreen>();
    ASSERT_TRUE(settledOn("MapScreen", 10000));
    EXPECT_EQ(screensOver(10000), std::vector<std::string>{"MapScreen"});
}

}
