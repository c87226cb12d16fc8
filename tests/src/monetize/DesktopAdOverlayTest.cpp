// The desktop's stand-ins for the ads speak the player's language: the banner's word
// and the rewarded video's countdown.
#include "../base/DisplayFixture.h"

#include "Game.h"
#include "engine/device/RewardedVideoService.h"
#include "engine/display/TextField.h"
#include "globals/UserSettings.h"
#include "monetize/AdMober.h"
#include "monetize/DesktopAdOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine::display;

namespace {

// Claims to be supported and ready but plays nothing; the test drives the countdown itself.
class CountingVideo : public engine::device::RewardedVideoService {
public:
    bool isSupported() const override { return true; }
    void configure(const std::string&, const std::string&, const std::string&) override {}
    bool isVideoReady(const std::string&) const override { return true; }
    void playVideo(const std::string&, bool, bool) override {}
    void secondsLeft(int seconds) { dispatchEvent(EVENT_COUNTDOWN, seconds); }
};

// Walks the display tree depth first and gathers the text of each field in child order. Children
// that are neither text fields nor containers are passed over.
void collectTexts(const DisplayObjectContainer& container, std::vector<std::string>& out)
{
    for (const auto& child : container.children()) {
        if (auto* field = dynamic_cast<TextField*>(child.get()))
            out.push_back(field->text());
        else if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.get()))
            collectTexts(*inner, out);
    }
}

bool shows(const DisplayObjectContainer& overlay, const std::string& text)
{
    std::vector<std::string> texts;
    collectTexts(overlay, texts);
    // The whole text must match, so a countdown showing another number is not accepted.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class DesktopAdOverlayTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before the texts are copied into place.
        DisplayFixture::SetUp();
        copyShippedData({"strings"});
    }
    void TearDown() override
    {
        // Clears the shared banner service before the display fixture is taken down.
        AdMober::reset();
        DisplayFixture::TearDown();
    }
};

}

TEST_F(DesktopAdOverlayTest, BannerAndCountdownSpeakThePlayersLanguage)
{
    struct Case {
        const char* locale;
        const char* banner;
        const char* countdown;
    };
    for (const Case& c : {Case{"en-US", "Advertisement", "Rewarded video: 3"}, Case{"ru-RU", "Реклама", "Видео за награду: 3"}}) {
        SCOPED_TRACE(c.locale);
        // Both rows start in English, so the Russian row is a real change of language after the
        // overlay has been made.
        Game::userSettings->locale = "en-US";
        // Gives each pass a banner service with nothing left from the previous overlay.
        AdMober::reset();
        auto video = std::make_shared<CountingVideo>();
        auto overlay = DesktopAdOverlay::create(video);
        // The language is changed while the banner is away; it comes back in the new one.
        Game::userSettings->locale = c.locale;
        AdMober::show();
        EXPECT_TRUE(overlay->isBannerShown());
        EXPECT_TRUE(shows(*overlay, c.banner));

        // The countdown event alone brings up the video view; playVideo is not called.
        video->secondsLeft(3);
        EXPECT_TRUE(overlay->isVideoShown());
        EXPECT_TRUE(shows(*overlay, c.countdown));
        // Zero seconds ends the countdown and hides the view.
        video->secondsLeft(0);
        EXPECT_FALSE(overlay->isVideoShown());
        // Releases this overlay before the next pass creates its own.
        overlay->dispose();
    }
}
