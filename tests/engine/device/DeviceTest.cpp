#include "engine/device/LinkOpener.h"
#include "engine/device/RewardedVideoService.h"
#include "engine/device/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using namespace engine::device;

namespace {
// Gives an empty folder for the name, removing whatever an earlier run left there. Two tests using
// the same name would delete each other's files.
fs::path freshDir(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / ("zw-device-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}

TEST(LinkOpener, OpensOnlyWebLinksAndPagesOfTheApplicationFolder)
{
    fs::path app = freshDir("app");
    fs::create_directories(app / "pages");
    std::ofstream(app / "pages/community_en.html") << "<html></html>";
    // This page really exists beside the application folder, so refusing it shows that its place
    // counts, not just whether it can be found.
    std::ofstream(app.parent_path() / "zw-device-outside.html") << "x";
    LinkOpener opener(app);

    struct Case {
        std::string link;
        bool accepted;
    };
    for (const Case& c : {Case{"https://example.org/page", true}, Case{"HTTP://example.org", true},
             Case{"pages/community_en.html", true}, Case{"file://" + (app / "pages/community_en.html").string(), true},
             Case{"javascript:alert(1)", false}, Case{"ftp://example.org", false}, Case{"https://", false},
             Case{"../zw-device-outside.html", false}, Case{(app.parent_path() / "zw-device-outside.html").string(), false},
             Case{"pages/none.html", false}, Case{"https://a.org/\nrm -rf", false}, Case{"", false},
             Case{"--help", false}}) {
        // An empty target is how the opener says no.
        EXPECT_EQ(!opener.target(c.link).empty(), c.accepted) << c.link;
    }
    // The browser gets addresses: a page of our own as a file:// one, a web link as it is.
    EXPECT_EQ(opener.target("pages/community_en.html"),
        "file://" + fs::weakly_canonical(app / "pages/community_en.html").string());
    EXPECT_EQ(opener.target("https://example.org/page"), "https://example.org/page");
    fs::remove_all(app);
}

TEST(ServiceSettings, EnvironmentOverridesTheFileWhichOverridesTheDefault)
{
    fs::path dir = freshDir("settings");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // settings read it.
    std::ofstream(dir / "services.xml")
        << "<services><setting name=\"videoZoneId\" value=\"zone-file\"/><setting name=\"analyticsKey\" value=\"k\"/></services>";
    ServiceSettings settings(dir / "services.xml");
    EXPECT_EQ(settings.get("videoZoneId"), "zone-file");
    EXPECT_EQ(settings.get("bannerAdUnitId", "none"), "none");
    ::setenv("ZARKWELL_VIDEOZONEID", "zone-env", 1);
    // The settings object was built before the variable was set and still returns its value, so
    // get looks at the environment on each call. The variable's name is a prefix and the key in
    // capitals.
    EXPECT_EQ(settings.get("videoZoneId"), "zone-env");
    ::unsetenv("ZARKWELL_VIDEOZONEID");

    // An element cut short: a broken file and a missing one both lead to the caller's default
    // rather than an error.
    std::ofstream(dir / "broken.xml") << "<services><setting";
    EXPECT_EQ(ServiceSettings(dir / "broken.xml").get("analyticsKey", "d"), "d");
    EXPECT_EQ(ServiceSettings(dir / "missing.xml").get("analyticsKey", "d"), "d");
    fs::remove_all(dir);
}

TEST(StandInRewardedVideo, CountsDownThenReportsACompletedView)
{
    engine::Clock::instance().reset();
    StandInRewardedVideo video(3);
    std::vector<std::string> statuses;
    std::vector<int> countdown;
    // The payload type is part of each event's contract, a std::string for status and an int for
    // the countdown. any_cast throws on any other type.
    auto s1 = video.addEventListener(RewardedVideoService::EVENT_STATUS,
        [&](const std::any& data) { statuses.push_back(std::any_cast<std::string>(data)); });
    auto s2 = video.addEventListener(RewardedVideoService::EVENT_COUNTDOWN,
        [&](const std::any& data) { countdown.push_back(std::any_cast<int>(data)); });
    EXPECT_TRUE(video.isVideoReady("z"));
    video.playVideo("z", false, false);
    EXPECT_FALSE(video.isVideoReady("z"));
    video.playVideo("z", false, false);  // already playing: ignored
    // Half a second before the end of the three, so no status may have come yet.
    engine::Clock::instance().advance(2500);
    EXPECT_TRUE(statuses.empty());
    engine::Clock::instance().advance(600);
    // One number at the start and one as each second passes, 0 included, by 3100 ms.
    EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1, 0}));
    // A single status, with the zone as its last field, also shows that the second playVideo
    // started nothing.
    EXPECT_EQ(statuses, (std::vector<std::string>{"V4VCReward|true|z"}));
    EXPECT_TRUE(video.isVideoReady("z"));
    engine::Clock::instance().reset();
}
