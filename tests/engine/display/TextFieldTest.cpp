/*
 * Checks text layout, colour tags, shrinking, kerning and drawing with a generated font whose
 * glyph sizes are known, so expected widths can be added up by hand. TextScene registers that font
 * under the name "Box" and field() makes text fields that ask for it by name, so a test creates
 * the scene first. Most checks measure a field that is on no stage; the drawing test renders one
 * and reads pixels. Broken font files and random bytes cover bad input.
 */
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine::display;
using fixtures::BoxFont;

namespace {

// Fonts are registered by name through static calls, outside the scene object, so the destructor
// has to take "Box" out again before another scene registers its own.
struct TextScene : fixtures::OffscreenScene {
    TextScene()
    {
        dir = fixtures::freshDir("text");
        fixtures::writeBoxFont(dir, "box");
        BitmapFont::registerFont(BitmapFont::fromFiles(dir + "/box.png", dir + "/box.xml"), "Box");
    }
    ~TextScene() { BitmapFont::unregisterFont("Box"); }
    std::string dir;
};

// Top alignment keeps the first line at the top of the box whatever its height. The colour is the
// one that untagged glyphs are expected to have in the tests below.
std::shared_ptr<TextField> field(float w, float h, const std::string& text, float size = BoxFont::size)
{
    auto t = std::make_shared<TextField>(w, h, text, "Box", size, 0xE4D27A);
    t->setVAlign(VAlign::Top);
    return t;
}

}

TEST(TextField, LayoutAlignsWrapsAndBreaksLines)
{
    TextScene scene;
    // Latin glyphs are 10 wide and advance 12, the blank 6: "ab cd" reaches 12 + 12 + 6 + 12 + 10 = 52.
    struct Case {
        std::string text;
        HAlign align;
        float boxWidth;
        std::size_t lines;
        // Left edge and width of the bounds around all lines together, so the widest line decides
        // them.
        float left, width;
    };
    // Centred, 52 in 200 leaves (200 - 52) / 2 = 74 on the left; right aligned, 148. In a box of
    // 30 the text breaks at the blank, and "ab" is 12 + 10 = 22 wide, the blank at the break not
    // counted.
    for (const Case& c : {Case{"ab cd", HAlign::Left, 200, 1, 0, 52}, Case{"ab cd", HAlign::Center, 200, 1, 74, 52},
             Case{"ab cd", HAlign::Right, 200, 1, 148, 52}, Case{"ab cd", HAlign::Left, 30, 2, 0, 22},
             Case{"ab\ncd", HAlign::Left, 200, 2, 0, 22},
             // Cyrillic glyphs are 12 wide and advance 14.
             Case{"Мир да", HAlign::Left, 200, 1, 0, 74}, Case{"Мир да", HAlign::Center, 50, 2, 5, 40}}) {
        auto t = field(c.boxWidth, 200, c.text);
        t->setHAlign(c.align);
        const Rectangle b = t->textBounds();
        EXPECT_EQ(t->numLines(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(b.x, c.left) << c.text;
        EXPECT_FLOAT_EQ(b.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(b.height, BoxFont::lineHeight * c.lines) << c.text;
    }
    // Half size halves everything.
    auto small = field(200, 200, "ab cd", BoxFont::size / 2.f);
    small->setHAlign(HAlign::Left);
    EXPECT_FLOAT_EQ(small->textBounds().width, 26);
}

TEST(TextField, ColourTagsInEitherCaseAndNested)
{
    TextScene scene;
    // A closing tag returns to the colour around it, not to the field's: "c" is 0xFF9900 again and
    // "d" has the default. Tags leave no glyphs.
    auto t = field(400, 100, "a<color='0xFF9900'>b<color='0x00ff00'>в</color>c</color>d");
    EXPECT_EQ(t->plainText(), "abвcd");
    std::vector<uint32_t> colours;
    for (const auto& g : t->glyphs())
        colours.push_back(g.color);
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xE4D27A, 0xFF9900, 0x00FF00, 0xFF9900, 0xE4D27A}));

    // Not a tag: left as text.
    auto plain = field(400, 100, "<color='0xFF99'>x");
    EXPECT_EQ(plain->glyphs().size(), plain->plainText().size());
}

TEST(TextField, AutoScaleShrinksUntilTheTextFits)
{
    TextScene scene;
    auto t = field(100, 24, "abcdefgh");  // 7 x 12 + 10 = 94 at size 20: it fits
    t->setAutoScale(true);
    EXPECT_FLOAT_EQ(t->effectiveFontSize(), 20);
    // 11 x 12 + 10 = 142. Widths shrink with the size, so about 20 x 100 / 142 = 14 is the largest
    // that can fit.
    t->setText("abcdefghijkl");  // 142 at size 20: the size drops until it fits in 100
    const float size = t->effectiveFontSize();
    EXPECT_LT(size, 20);
    EXPECT_LE(t->textBounds().width, 100);
    EXPECT_LE(t->textBounds().height, 24);
    EXPECT_EQ(t->numLines(), 1u);
}

TEST(TextField, TextIsDrawnInItsColour)
{
    TextScene scene;
    auto t = scene.stage->addChild(field(200, 40, "a<color='0x0000FF'>b</color>"));
    t->setHAlign(HAlign::Left);
    scene.render();
    // Stage at scale 2: glyph a covers stage x 0..10, y 2..22; b 12..22.
    EXPECT_EQ(scene.pixel(10, 20), 0xE4D27Au);
    // Pixel 34 is stage 17, inside b; pixel 22 below is stage 11, between the end of a at 10 and
    // the start of b at 12.
    EXPECT_EQ(scene.pixel(34, 20), 0x0000FFu);
    EXPECT_EQ(scene.pixel(22, 20), 0x000000u);  // the gap between them
}

TEST(TextField, MalformedFontDescriptionsNameTheFile)
{
    TextScene scene;
    // The first file is well-formed XML but has no glyphs; the second is not complete XML. Both
    // must fail with an error that holds the file's name.
    fixtures::writeText(scene.dir + "/bad.xml", "<font><info face='x'/><common lineHeight='10' base='8'/><chars/></font>");
    fixtures::writeText(scene.dir + "/broken.xml", "<font><info");
    for (const std::string name : {"bad.xml", "broken.xml"}) {
        try {
            BitmapFont::fromFiles(scene.dir + "/box.png", scene.dir + "/" + name);
            // Not fatal, so the loop still tries the other file.
            ADD_FAILURE() << name;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(TextField, AnyBytesLayOutWithoutHarm)
{
    TextScene scene;
    // A fixed seed gives the same 500 texts on each run, so a failure can be repeated.
    engine::SeededRandom random(7);
    // Pieces of tags mixed with UTF-8: a lead byte alone, a three-byte character cut after two, a
    // whole four-byte one, and 0xFF, which UTF-8 never uses.
    const std::vector<std::string> pieces{"<color='0x", "FF9900'>", "</color>", "<color=", "\xD0", "\xD0\x96", "\xE2\x80",
        "\xF0\x9F\x98\x80", "\n", " ", "ab", "\xFF", "'>", "0xfFaA00"};
    for (int i = 0; i < 500; ++i) {
        std::string text;
        const int n = static_cast<int>(random.next() * 12);
        for (int k = 0; k < n; ++k)
            text += pieces[static_cast<std::size_t>(random.next() * static_cast<double>(pieces.size()))];
        auto t = field(60, 50, text);
        t->setAutoScale(i % 2 == 0);
        t->textBounds();
        // A glyph takes at least one byte of the text, so more glyphs than bytes would mean that
        // some were made up.
        EXPECT_LE(t->glyphs().size(), text.size());
    }
}

TEST(TextField, KerningPairsApplyOnlyWhenKerningIsOn)
{
    TextScene scene;
    std::ifstream in(scene.dir + "/box.xml");
    std::stringstream xml;
    xml << in.rdbuf();
    std::string text = xml.str();
    // Puts a kerning table just before the closing tag, whose length is 7. The pair 97, 98 is "a"
    // then "b", drawn 4 closer.
    text.replace(text.find("</font>"), 7,
        "<kernings count=\"1\"><kerning first=\"97\" second=\"98\" amount=\"-4\"/></kernings></font>");
    BitmapFont::registerFont(std::make_shared<BitmapFont>(BitmapFont::get("Box")->texture(), text, "kerned.xml"), "Kerned");
    TextField t(200, 40, "abab", "Kerned", BoxFont::size);
    t.setHAlign(HAlign::Left);
    EXPECT_FLOAT_EQ(t.textBounds().width, 46 - 8);  // two "ab" pairs; the "ba" pair has none
    // Switching kerning after a measurement must lead to a new layout: 3 x 12 + 10 = 46 without
    // the two pairs.
    t.setKerning(false);
    EXPECT_FLOAT_EQ(t.textBounds().width, 46);
    // The scene's destructor removes just "Box", so this name is taken out here.
    BitmapFont::unregisterFont("Kerned");
}
