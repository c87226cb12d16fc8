#include "DisplayFixture.h"

#include "TestManager.h"
#include "base/BaseScreen.h"
#include "common/Helper.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"

namespace {

// A screen that listens to a model-like source and defers work, as the real screens do.
// Its own teardown pings the source, as a screen that saves the game on leaving does.
class ListeningScreen : public BaseScreen {
public:
    explicit ListeningScreen(engine::EventDispatcher& source) : _source(source) {}

    void listen()
    {
        keep(_source.addEventListener("ping", [this](const std::any&) { ++heard; }));
    }
    void later(double ms)
    {
        Helper::delay(ms, guarded([this] { ++ran; }));
    }
    // A chain whose last step runs whatever became of the screen.
    void chain(std::function<void()>& step)
    {
        step = [this, alive = watch()] {
            ++chainEnds;
            if (!alive.expired())
                ++ran;
        };
    }

    int heard = 0;
    int ran = 0;
    int chainEnds = 0;
    int heardInTeardown = -1;
    bool childDisposedInTeardown = true;
    std::shared_ptr<engine::display::Sprite> child;

private:
    void onDispose() override
    {
        _source.dispatchEvent("ping");
        heardInTeardown = heard;
        childDisposedInTeardown = child->isDisposed();
    }

    engine::EventDispatcher& _source;
};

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

    std::shared_ptr<ListeningScreen> shown()
    {
        auto screen = std::make_shared<ListeningScreen>(source);
        stage->addChild(screen);
        screen->child = screen->addChildPos(std::make_shared<engine::display::Sprite>());
        screen->listen();
        return screen;
    }

    engine::EventDispatcher source;
};

}

TEST_F(BaseScreenTest, KeptSubscriptionHearsUntilDisposeAndNotAfter)
{
    auto screen = shown();
    source.dispatchEvent("ping");
    EXPECT_EQ(screen->heard, 1);

    screen->removeFromParent();
    screen->dispose();
    source.dispatchEvent("ping");
    EXPECT_EQ(screen->heard, 1) << "a disposed screen still listens";
    EXPECT_FALSE(source.hasEventListener("ping"));
}

TEST_F(BaseScreenTest, DeferredCallbackOfADisposedScreenDoesNotRun)
{
    auto screen = shown();
    screen->later(100);
    screen->later(500);
    std::function<void()> step;
    screen->chain(step);
    engine::Clock::instance().advance(100);
    EXPECT_EQ(screen->ran, 1);

    // Disposed, yet still held (a test, a late popup): nothing of it may run again.
    screen->dispose();
    engine::Clock::instance().advance(1000);
    step();
    EXPECT_EQ(screen->ran, 1) << "a callback reached a disposed screen";
    EXPECT_EQ(screen->chainEnds, 1) << "the chain's own last step must still run";
}

TEST_F(BaseScreenTest, OwnTeardownRunsAfterTheListenersAndBeforeTheTree)
{
    auto screen = shown();
    screen->dispose();
    EXPECT_EQ(screen->heardInTeardown, 0) << "a listener heard the screen's own teardown";
    EXPECT_FALSE(screen->childDisposedInTeardown) << "the display tree went before the screen's teardown";
    EXPECT_TRUE(screen->child->isDisposed());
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
