#include "engine/display/TextField.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

// Colour tags that do not pair up: a closing tag with nothing open never takes the
// field's own colour away, and an unclosed one colours the rest of the text.

using namespace engine::display;

TEST(TextFieldTags, UnpairedTagsKeepTheFieldsOwnColour)
{
    fixtures::OffscreenScene scene;
    const std::string dir = fixtures::freshDir("text-tags");
    fixtures::writeBoxFont(dir, "box");
    BitmapFont::registerFont(BitmapFont::fromFiles(dir + "/box.png", dir + "/box.xml"), "TagBox");
    struct Case {
        std::string text;
        std::vector<uint32_t> colours;
    };
    const uint32_t own = 0x123456, tag = 0xFF9900;
    for (const Case& c : {Case{"a</color>b", {own, own}},
             Case{"a<color='0xFF9900'>b</color></color>c", {own, tag, own}},
             Case{"a<color='0xFF9900'>bc", {own, tag, tag}}}) {
        TextField field(400, 100, c.text, "TagBox", fixtures::BoxFont::size, own);
        std::vector<uint32_t> colours;
        for (const auto& g : field.glyphs())
            colours.push_back(g.color);
        EXPECT_EQ(colours, c.colours) << c.text;
    }
    BitmapFont::unregisterFont("TagBox");
}
