// One back button for the screens whose atlases carry one of their own: the
// inventory's, the shop's and the battle bag's pictures show the same medallion,
// pixel for pixel, at the middle of their frames.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace arttest;

namespace {

struct Button {
    std::string atlas, name;
    Picture page;
    AtlasRegion region{};
    // A pixel of the untrimmed frame, from its middle.
    const std::uint8_t* at(int dx, int dy) const
    {
        const int x = region.x - region.frameX + region.frameWidth / 2 + dx;
        const int y = region.y - region.frameY + region.frameHeight / 2 + dy;
        return page.at(x, y);
    }
};

Button load(const std::string& atlas, const std::string& name)
{
    Button b{atlas, name};
    const AtlasFile file = readAtlas(appDir() + "/assets/media/" + atlas + ".xml");
    for (const auto& r : file.regions)
        if (r.name == name)
            b.region = r;
    b.page = readPng(appDir() + "/assets/media/" + file.image);
    return b;
}

}

TEST(BackButton, TheInventoryTheShopAndTheBattleBagShowOneMedallion)
{
    const Button buttons[] = {load("inventoryScreen", "inventory/button_back"), load("shopScreen", "shop/button_back"),
        load("battleScreen", "battle_inventory/button_back")};
    for (const auto& b : buttons) {
        ASSERT_GT(b.page.width, 0) << "build the media target first: " << b.atlas;
        ASSERT_GT(b.region.width, 0) << b.name << " is not in " << b.atlas;
    }
    // Inside the medallion's rim (42 units from its middle at 96 across).
    const int radius = 40, tolerance = 8;
    for (std::size_t i = 1; i < std::size(buttons); ++i) {
        int differing = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx * dx + dy * dy > radius * radius)
                    continue;
                const auto* p = buttons[0].at(dx, dy);
                const auto* q = buttons[i].at(dx, dy);
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_EQ(differing, 0) << buttons[i].name << " against " << buttons[0].name;
    }
}
