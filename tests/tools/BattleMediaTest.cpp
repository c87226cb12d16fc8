// The battle screen's and the tutorial's atlases: every picture their widgets name, at
// the size the widgets lay out, and the item card dark enough for its pale text.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace arttest;

namespace {

const AtlasRegion* find(const AtlasFile& atlas, const std::string& name)
{
    for (const auto& r : atlas.regions)
        if (r.name == name)
            return &r;
    return nullptr;
}

double luminance(const std::uint8_t* rgb)
{
    auto channel = [](std::uint8_t v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb[0]) + 0.7152 * channel(rgb[1]) + 0.0722 * channel(rgb[2]);
}

}

TEST(BattleMedia, AtlasesHoldEveryPictureAtItsLayoutSize)
{
    struct Case { const char* atlas; const char* picture; int width, height; };
    const Case cases[] = {
        {"battleScreen", "battle/hero_healthbar_bar", 398, 16},
        {"battleScreen", "battle/hero_healthbar_border", 398, 16},
        {"battleScreen", "battle/enemy_healthbar_bar", 398, 16},
        {"battleScreen", "battle/enemy_healthbar_border", 398, 16},
        {"startScenario", "scenario/help_fade", 0, 0},
        {"startScenario", "scenario/button_skip_tutorial_eng", 300, 84},
        {"startScenario", "scenario/button_skip_tutorial_rus", 300, 84},
        {"controls", "controls/item_info_bg", 820, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        AtlasFile atlas = readAtlas(appDir() + "/assets/media/" + c.atlas + ".xml");
        const AtlasRegion* region = find(atlas, c.picture);
        ASSERT_TRUE(region) << c.atlas << ": build the media first";
        if (c.width) {
            EXPECT_EQ(region->frameWidth, c.width);
            EXPECT_EQ(region->frameHeight, c.height);
        }
    }
}

TEST(BattleMedia, ItemCardLetsItsPaleTextRead)
{
    AtlasFile atlas = readAtlas(appDir() + "/assets/media/controls.xml");
    Picture page = readPng(appDir() + "/assets/media/" + atlas.image);
    ASSERT_GT(page.width, 0);
    const std::uint8_t text[3] = {0xFF, 0xFF, 0xBD};
    // The item card and the sheets a battle ends with carry cream text.
    for (const char* name : {"controls/item_info_bg", "victory/bg"}) {
        const AtlasRegion* card = find(atlas, name);
        ASSERT_TRUE(card) << name;
        // Sample the card's inside on a grid: the text may stand anywhere on it.
        for (int i = 1; i < 5; ++i) {
            for (int j = 1; j < 4; ++j) {
                int x = card->x - card->frameX + card->frameWidth * i / 5;
                int y = card->y - card->frameY + card->frameHeight * j / 4;
                double contrast = (luminance(text) + 0.05) / (luminance(page.at(x, y)) + 0.05);
                EXPECT_GE(contrast, 7.0) << name << " at " << x << "," << y;
            }
        }
    }
}
