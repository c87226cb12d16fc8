// Font and atlas descriptions come from files: numbers a float holds but the reader
// cannot use (out of the int range for character codes, not-a-number, infinite) must be
// refused with an error naming the file, like any other malformed description.
#include "engine/core/Error.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/TextureAtlas.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::display;

namespace {

std::string font(const std::string& charId, const std::string& charX = "0", const std::string& kerning = "65",
    const std::string& size = "16")
{
    return "<font><info face='F' size='" + size + "'/><common lineHeight='20' base='16'/><chars>"
           "<char id='65' x='0' y='0' width='4' height='4' xoffset='0' yoffset='0' xadvance='5'/>"
           "<char id='" + charId + "' x='" + charX + "' y='0' width='4' height='4' xoffset='0' yoffset='0' xadvance='5'/>"
           "</chars><kernings><kerning first='" + kerning + "' second='66' amount='-1'/></kernings></font>";
}

std::string atlas(const std::string& x, const std::string& width)
{
    return "<atlas image='a.png' width='64' height='64'><region name='r' x='" + x + "' y='0' width='" + width +
        "' height='4'/></atlas>";
}

}

TEST(DescriptionReaders, FontNumbersOutOfRangeOrNotFiniteAreMalformed)
{
    for (const std::string& text : {font("1e20"), font("-3e9"), font("2147483648"), font("nan"), font("66", "nan"),
             font("66", "inf"), font("66", "0", "1e30"), font("66", "0", "65", "nan")}) {
        try {
            BitmapFont(nullptr, text, "fonts/f.xml");
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find("fonts/f.xml"), std::string::npos) << error.what();
        }
    }
    // Whole codes in any float spelling still read, and so do negative ones.
    BitmapFont good(nullptr, font("66.0", "0", "-1"), "fonts/f.xml");
    ASSERT_NE(good.getChar(66), nullptr);
    EXPECT_EQ(good.getChar(66)->kernings.count(-1), 1u);
}

TEST(DescriptionReaders, AtlasRegionsWithNotANumberAreMalformed)
{
    for (const std::string& text : {atlas("nan", "4"), atlas("0", "nan"), atlas("0", "inf"), atlas("-nan", "4")}) {
        EXPECT_THROW(TextureAtlas(nullptr, text, "atlas.xml"), engine::Error) << text;
    }
    // A valid description over a real picture gives the region it names.
    fixtures::OffscreenScene scene;
    const std::string dir = fixtures::freshDir("atlas-region");
    fixtures::writePng(dir + "/a.png", 64, 64, [](int, int) { return 0xFFFFFFFFu; });
    const TextureAtlas good(Texture::fromFile(dir + "/a.png"), atlas("3", "5"), "atlas.xml");
    auto region = good.getTexture("r");
    ASSERT_TRUE(region);
    EXPECT_FLOAT_EQ(region->region().x, 3);
    EXPECT_FLOAT_EQ(region->region().y, 0);
    EXPECT_FLOAT_EQ(region->region().width, 5);
    EXPECT_FLOAT_EQ(region->region().height, 4);
    EXPECT_FLOAT_EQ(region->width(), 5);  // no frame given: the region's own size
}
