// The atlas step: regions must describe exactly the pictures that were drawn, for a
// small fixture atlas and for the game's own atlases.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace arttest;

namespace {

// Indexes regions by name for lookup. A repeated name keeps the last region, so counts are
// asserted on the atlas's own list instead.
std::map<std::string, AtlasRegion> byName(const AtlasFile& atlas)
{
    std::map<std::string, AtlasRegion> out;
    for (const auto& r : atlas.regions)
        out[r.name] = r;
    return out;
}

// Every region lies in the page, within its frame, apart from every other region, and
// is trimmed tight: each of its four edges holds a visible pixel (except a picture that
// was wholly transparent, which keeps a 1 x 1 region).
void expectSoundRegions(const AtlasFile& atlas, const Picture& page, const std::string& what)
{
    // The sizes must agree before any pixel is read, because Picture::at does no bounds check. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(page.width, atlas.width) << what;
    ASSERT_EQ(page.height, atlas.height) << what;
    // The page ends with the padding of its last pictures: no empty band is kept.
    int right = 0, bottom = 0;
    for (const AtlasRegion& r : atlas.regions) {
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    // Up to two pixels of padding may follow the furthest region: in a page 128 wide, a right edge
    // at 126 passes and one at 125 fails.
    EXPECT_LE(atlas.width - right, 2) << what << ": empty columns kept at the right";
    EXPECT_LE(atlas.height - bottom, 2) << what << ": empty rows kept at the bottom";
    for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
        const AtlasRegion& r = atlas.regions[i];
        SCOPED_TRACE(what + ": " + r.name);
        // These four are fatal because the edge scans below read every position up to the region's
        // far sides.
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, atlas.width);
        ASSERT_LE(r.y + r.height, atlas.height);
        // The frame is the picture's size before trimming, and frameX and frameY say where the
        // trimmed part sits in it. A part 20 wide at frameX 5 in a frame 40 wide ends at 25 and
        // fits.
        EXPECT_GE(r.frameX, 0);
        EXPECT_GE(r.frameY, 0);
        EXPECT_LE(r.frameX + r.width, r.frameWidth);
        EXPECT_LE(r.frameY + r.height, r.frameHeight);
        // Starting at i + 1 compares each pair once and never a region with itself.
        for (std::size_t j = i + 1; j < atlas.regions.size(); ++j) {
            const AtlasRegion& o = atlas.regions[j];
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. Touching is allowed: a region at x 0 with width 10 and one at x 10 do not
            // overlap.
            bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
            EXPECT_TRUE(apart) << "overlaps " << o.name;
        }
        if (r.width == 1 && r.height == 1)
            continue;
        // Any alpha above zero counts as visible, so a faint antialiased edge still belongs to the
        // trimmed picture.
        auto visibleRow = [&](int y) {
            for (int x = r.x; x < r.x + r.width; ++x)
                if (page.at(x, y)[3])
                    return true;
            return false;
        };
        auto visibleColumn = [&](int x) {
            for (int y = r.y; y < r.y + r.height; ++y)
                if (page.at(x, y)[3])
                    return true;
            return false;
        };
        EXPECT_TRUE(visibleRow(r.y) && visibleRow(r.y + r.height - 1)) << "not trimmed tight at top or bottom";
        EXPECT_TRUE(visibleColumn(r.x) && visibleColumn(r.x + r.width - 1)) << "not trimmed tight at the sides";
    }
}

// Takes the first word of each line as a picture name, so "a/one file.svg" gives "a/one". Blank
// lines yield no word, and lines whose first word starts with # or @ are passed over. A file that
// cannot be opened gives an empty list.
std::vector<std::string> manifestNames(const std::string& path)
{
    std::vector<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first[0] != '#' && first[0] != '@')
            names.push_back(first);
    }
    return names;
}

}

TEST(AtlasPacker, FixtureRegionsMatchTheirPictures)
{
    // The process id keeps test runs going on at the same time from sharing a folder.
    const auto out = std::filesystem::temp_directory_path() / ("zw-atlas-test-" + std::to_string(getpid()));
    // The tool is given a base path without an extension; the page and its description are then
    // read back as test.png and test.xml.
    const std::string command = toolPath("zw-atlas") + " pack " + ZW_FIXTURES_DIR "/art/atlas/test.atlas " +
                                (out / "test").string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const AtlasFile atlas = readAtlas((out / "test.xml").string());
    const Picture page = readPng((out / "test.png").string());
    // Both results are in memory by now, so the folder goes before the first fatal check that
    // could leave the test early.
    std::filesystem::remove_all(out);
    EXPECT_EQ(atlas.image, "test.png");
    // Five are the four pictures in the table below and test/empty, which is checked separately at
    // the end.
    ASSERT_EQ(atlas.regions.size(), 5u);
    expectSoundRegions(atlas, page, "fixture");

    auto regions = byName(atlas);
    struct Case {
        const char* name;
        int width, height, frameX, frameY, frameWidth, frameHeight;
        std::uint8_t r, g, b, a;
    };
    // Each row gives the trimmed size, the offset in the frame, the frame size and the colour. The
    // box, for example, is 20 x 10 pixels found at 5, 4 inside a 40 x 30 picture.
    for (const Case& c : {Case{"test/box", 20, 10, 5, 4, 40, 30, 255, 0, 0, 255},
                          Case{"test/tint_eng", 16, 16, 0, 0, 16, 16, 0, 255, 0, 255},
                          Case{"test/tint_rus", 16, 16, 0, 0, 16, 16, 0, 0, 255, 255},
                          Case{"test/half", 8, 8, 0, 0, 8, 8, 0, 0, 255, 128}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(regions.count(c.name));
        const AtlasRegion& r = regions[c.name];
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.frameX, c.frameX);
        EXPECT_EQ(r.frameY, c.frameY);
        EXPECT_EQ(r.frameWidth, c.frameWidth);
        EXPECT_EQ(r.frameHeight, c.frameHeight);
        // The centre is far from antialiased edges, so its colour should be the plain fill: for
        // the box that is 10 pixels in and 5 down. The tolerance of 2 absorbs rounding.
        const std::uint8_t* p = page.at(r.x + r.width / 2, r.y + r.height / 2);
        // Straight alpha: a half-transparent blue keeps its full blue.
        EXPECT_NEAR(p[0], c.r, 2);
        EXPECT_NEAR(p[1], c.g, 2);
        EXPECT_NEAR(p[2], c.b, 2);
        EXPECT_NEAR(p[3], c.a, 2);
    }
    // Only the frame is compared here: trimming leaves nothing of this picture to measure, yet its
    // original 10 x 12 size must survive for layout.
    EXPECT_EQ(regions["test/empty"].frameWidth, 10);
    EXPECT_EQ(regions["test/empty"].frameHeight, 12);
}

// Packs a one-line manifest whose picture is tinted.svg with no further words on the line. The
// tool must exit with an error, mention COLOUR on its error stream and leave no page behind; the
// message is searched for that word alone.
TEST(AtlasPacker, BadManifestFailsAndNamesTheLine)
{
    const auto dir = std::filesystem::temp_directory_path() / ("zw-atlas-bad-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool opens the file.
    std::ofstream(dir / "bad.atlas") << "a/one " << ZW_FIXTURES_DIR << "/art/atlas/tinted.svg\n";
    const std::string command = toolPath("zw-atlas") + " pack " + (dir / "bad.atlas").string() + " " +
                                (dir / "bad").string() + " 2> " + (dir / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(readFile((dir / "err.txt").string()).find("COLOUR"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.png"));
    std::filesystem::remove_all(dir);
}

// Compares the names in the built atlas with those in the manifest as sets, so a picture missing
// from the atlas and a leftover one no longer listed both fail.
TEST(AtlasPacker, GameAtlasesHoldTheirManifestsExactly)
{
    struct Case { const char* atlas; const char* manifest; };
    for (const Case& c : {Case{"controls", "art/controls/controls.atlas"}}) {
        SCOPED_TRACE(c.atlas);
        const std::string base = appDir() + "/assets/media/" + c.atlas;
        const AtlasFile atlas = readAtlas(base + ".xml");
        const Picture page = readPng(base + ".png");
        // An atlas description that cannot be loaded has no regions, so a missing build stops here
        // with a hint.
        ASSERT_FALSE(atlas.regions.empty()) << "build the media target first";
        expectSoundRegions(atlas, page, c.atlas);
        std::set<std::string> built, listed;
        for (const auto& r : atlas.regions)
            built.insert(r.name);
        for (const auto& n : manifestNames(std::string(ZW_SOURCE_DIR) + "/" + c.manifest))
            listed.insert(n);
        EXPECT_EQ(built, listed);
    }
}

TEST(AtlasPacker, EveryBuiltAtlasIsPackedSoundly)
{
    std::vector<std::string> bases = {appDir() + "/assets/media/controls", appDir() + "/assets/media/atlasItems"};
    // Descriptions are picked by extension and by "_atlas" in the stem, then stored without the
    // extension so that .xml and .png can each be added below. The folder must exist, since this
    // iterator throws otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(appDir() + "/assets/media/anim"))
        if (entry.path().string().size() > 10 && entry.path().extension() == ".xml" &&
            entry.path().stem().string().find("_atlas") != std::string::npos)
            bases.push_back((entry.path().parent_path() / entry.path().stem()).string());
    // Seven is the two fixed atlases above plus at least five found in the anim folder. Without
    // this check an empty folder would pass unnoticed.
    EXPECT_GE(bases.size(), 7u) << "the five shared data sets have atlases";
    for (const auto& base : bases) {
        const AtlasFile atlas = readAtlas(base + ".xml");
        ASSERT_FALSE(atlas.regions.empty()) << base;
        expectSoundRegions(atlas, readPng(base + ".png"), base);
    }
}

TEST(AtlasPacker, ControlsHoldEveryPictureTheScreensAskFor)
{
    const auto regions = byName(readAtlas(appDir() + "/assets/media/controls.xml"));
    std::vector<std::string> wanted = {
        "controls/popup_bg", "controls/popup_bg_small", "controls/popup_amount_bg", "controls/item_info_bg",
        "controls/button_yes", "controls/button_no", "controls/button_ok", "controls/button_back",
        "controls/button_next", "controls/button_plus", "controls/button_minus", "controls/button_use",
        "controls/bar_ramka", "controls/bar_begunok", "controls/volume_bar", "controls/volume_anchor",
        "controls/checkbox_on", "controls/checkbox_empty", "controls/radiobtn_on", "controls/radiobtn_off",
        "controls/artifact_glow", "controls/magic_glow", "controls/button_highlight", "controls/button_healing",
        "controls/button_shop", "controls/button_bulletin", "controls/button_stash", "controls/button_ankh",
        "controls/button_quests", "controls/button_inventory", "challenge/bg", "victory/bg", "victory/item_container",
        "victory/button_forward", "victory/button_backward", "victory/death_sign", "victory/challenge_victory_sign",
        "victory/challenge_fail_sign", "consumables/effect_acid_dice", "consumables/effect_flame_dice",
        "consumables/effect_stone_dice", "effects/buff_hp", "effects/debuff_hp", "effects/buff_strength",
        "effects/debuff_strength", "effects/buff_defense", "effects/debuff_defense"};
    for (int n = 1; n <= 6; ++n)
        wanted.push_back("consumables/effect_ice_dice" + std::to_string(n));
    for (int n = 1; n <= 3; ++n)
        wanted.push_back("consumables/effect_stun" + std::to_string(n));
    // Pictures beyond the wanted ones are allowed. The check is not fatal, so one run lists every
    // missing name.
    for (const auto& name : wanted)
        EXPECT_TRUE(regions.count(name)) << name;
    // The item frame is 157 units wide: the item pictures are laid out against it.
    ASSERT_TRUE(regions.count("victory/item_container"));
    // The frame width is compared because trimming may make the stored region narrower than the
    // layout size. The check before it is fatal since at() throws for an absent name.
    EXPECT_EQ(regions.at("victory/item_container").frameWidth, 157);
}
