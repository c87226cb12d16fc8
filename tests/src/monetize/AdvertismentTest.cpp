/*
 * Checks the advertising front end against a scripted video service and the shared banner service.
 * Status codes go from the video through its event to the Advertisment object, which logs them and
 * passes on only a completed view to its own listeners. The banner side is judged by the shared
 * service's request count and visibility, so that service is reset before each test.
 */
#include "monetize/AdMober.h"
#include "monetize/Advertisment.h"
#include "monetize/DummyAdvertise.h"

#include "common/TcpLogger.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

using engine::device::RewardedVideoService;

namespace {

// A video service whose readiness and status reports the test decides.
class ScriptedVideo : public RewardedVideoService {
public:
    bool supported = true;
    bool ready = true;
    int plays = 0;
    bool isSupported() const override { return supported; }
    void configure(const std::string&, const std::string&, const std::string&) override {}
    bool isVideoReady(const std::string&) const override { return ready; }
    // Only counts the calls; a test sends the outcome itself through report.
    void playVideo(const std::string&, bool, bool) override { ++plays; }
    void report(const std::string& code) { dispatchEvent(EVENT_STATUS, code); }
};

class AdvertismentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The banner service outlives a single test, so its request count would otherwise carry
        // over.
        AdMober::reset();
        TcpLogger::setCapture([this](const std::string& line) { lines.push_back(line); });
    }
    // The capture holds a pointer to this test object and must be gone before the object is
    // destroyed.
    void TearDown() override { TcpLogger::reset(); }

    bool logged(const std::string& text) const
    {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> lines;
};

}

TEST_F(AdvertismentTest, PayoutGrowsWithTheHerosLevel)
{
    struct Case {
        unsigned level, gold;
    };
    // The amounts fit 100 x level^1.5, rounded: level 2 gives 282.8 and so 283, level 3 gives
    // 519.6 and so 520.
    for (const Case& c : {Case{1, 100}, Case{2, 283}, Case{3, 520}, Case{4, 800}, Case{10, 3162}}) {
        unsigned level = c.level;
        Advertisment ads(std::make_shared<ScriptedVideo>(), "app", "zone", [&] { return level; });
        EXPECT_EQ(ads.lastV4VCAmount(), c.gold) << "level " << c.level;
    }
}

TEST_F(AdvertismentTest, BannerIsAskedOnceAndStaysHiddenWhileSuspended)
{
    Advertisment ads(std::make_shared<ScriptedVideo>(), "app", "zone", [] { return 1u; });
    EXPECT_TRUE(logged("Advertisment::_videoDisabled=false"));
    ads.show();
    ads.show();
    // The second show makes no new request.
    EXPECT_EQ(AdMober::service().showRequests, 1);
    EXPECT_TRUE(AdMober::service().isVisible());

    ads.setSuspended(true);
    EXPECT_FALSE(AdMober::service().isVisible());
    // While suspended, neither another show nor a change of position may bring the banner back.
    ads.show();
    ads.setPositionCenter(true);
    EXPECT_FALSE(AdMober::service().isVisible());
    ads.setSuspended(false);
    // Ending the suspension restores the banner without another show.
    EXPECT_TRUE(AdMober::service().isVisible());
}

TEST_F(AdvertismentTest, OnlyACompletedViewSendsTheEvent)
{
    auto video = std::make_shared<ScriptedVideo>();
    Advertisment ads(video, "app", "zone", [] { return 1u; });
    int events = 0;
    auto sub = ads.eventDispatcher()->addEventListener(IAdverisment::V4VC_EVENT, [&](const std::any&) { ++events; });

    ads.showVideoAd();
    EXPECT_EQ(video->plays, 1);
    // The second field decides the outcome: false is logged as a failure and sends no event.
    video->report("V4VCReward|false|zone");
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(logged("v4vc failure::event.code=V4VCReward|false|zone"));
    video->report("SomethingElse");
    EXPECT_EQ(events, 0);
    video->report("V4VCReward|true|zone|5");
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(logged("v4vc success::event.code=V4VCReward|true|zone|5"));

    video->ready = false;
    ads.showVideoAd();
    EXPECT_EQ(video->plays, 1);
    EXPECT_TRUE(logged("showVideoAd::video unavaible=zone"));
}

TEST_F(AdvertismentTest, WithoutTheServiceOrInTheLoadingTestThereIsNoVideo)
{
    auto video = std::make_shared<ScriptedVideo>();
    // Set before the construction below, so that the object already finds the service unsupported
    // and adds no listener.
    video->supported = false;
    Advertisment ads(video, "app", "zone", [] { return 1u; });
    EXPECT_FALSE(ads.videoEnabled());
    ads.showVideoAd();
    EXPECT_EQ(video->plays, 0);
    EXPECT_FALSE(video->hasEventListener(RewardedVideoService::EVENT_STATUS));

    DummyAdvertise dummy;
    dummy.show();
    // There is no dispatcher here, so callers must check for null before subscribing.
    EXPECT_EQ(dummy.eventDispatcher(), nullptr);
    EXPECT_EQ(dummy.lastV4VCAmount(), 0u);
    EXPECT_FALSE(dummy.videoEnabled());
    EXPECT_EQ(AdMober::service().showRequests, 0);
}
