#include "base/BaseScreen.h"

#include "DisplayFixture.h"
#include "TestManager.h"
#include "common/Helper.h"

namespace {

// Notes how many timers were pending when its own build ended.
class Probe : public BaseScreen {
public:
    void onAddedToStage() override
    {
        ++builds;
        delaysWhenBuilt = Helper::pendingDelays();
    }
    int builds = 0;
    std::size_t delaysWhenBuilt = 0;
};

// Screens are known to the loading test by their class name alone.
namespace standin {
class QuestsScreen : public Probe {};  // in the test's cycle
class HelpScreen : public Probe {};    // outside it
}

class BaseScreenTest : public DisplayFixture {
protected:
    void TearDown() override
    {
        TestManager::testLoading = false;
        DisplayFixture::TearDown();
    }
};

}

TEST_F(BaseScreenTest, TheLoadingTestHearsOfAScreenOnceRightAfterItsBuild)
{
    TestManager::testLoading = true;
    const std::size_t before = Helper::pendingDelays();

    auto journal = std::make_shared<standin::QuestsScreen>();
    stage->addChild(journal);
    EXPECT_EQ(journal->delaysWhenBuilt, before) << "the switch timer starts after the build, not during it";
    EXPECT_EQ(Helper::pendingDelays(), before + 1);
    journal->removeFromParent();
    stage->addChild(journal);
    EXPECT_EQ(journal->builds, 1);
    EXPECT_EQ(Helper::pendingDelays(), before + 1) << "shown again, the screen is not built again";

    stage->addChild(std::make_shared<standin::HelpScreen>());
    EXPECT_EQ(Helper::pendingDelays(), before + 1) << "a screen outside the cycle starts nothing";

    TestManager::testLoadingSwitchCount = 0;
    engine::Clock::instance().advance(TestManager::testLoadingSwitchDelay);
    EXPECT_EQ(TestManager::testLoadingSwitchCount, 1u);
}
