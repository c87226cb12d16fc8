// The baked fonts: every character the game's texts use, both alphabets, digits of one
// height (lining figures for health, gold and damage), glyphs inside their page.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

#include <filesystem>
#include <map>

using namespace arttest;

namespace {

// Placement of one character in page pixels. Adding yoffset and height gives its bottom edge,
// which the digit check uses as the baseline.
struct Glyph {
    int x, y, width, height, yoffset, xadvance;
};

// Gathers the distinct code points of both languages' name tables, so new text with an unusual
// character makes the font test ask for its glyph. A table that does not load adds nothing.
std::set<char32_t> textCharacters()
{
    std::set<char32_t> out;
    for (const char* lang : {"en_US", "ru_RU"}) {
        const std::string path = std::string(ZW_SOURCE_DIR) + "/assets/strings/" + lang + "/names.xml";
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str()))
            continue;
        // Every text node and attribute value: whatever the layout of the table is.
        struct Walker : pugi::xml_tree_walker {
            std::set<char32_t>* out;
            bool for_each(pugi::xml_node& node) override
            {
                if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                    for (char32_t c : charactersOf(node.value()))
                        out->insert(c);
                for (auto a : node.attributes())
                    for (char32_t c : charactersOf(a.value()))
                        out->insert(c);
                // Returning false would end the traversal at this node.
                return true;
            }
        } walker;
        // The walker writes straight into the local set, so the pointer must be set before the
        // traversal starts.
        walker.out = &out;
        doc.traverse(walker);
    }
    // Line breaks and tabs come from the layout of the text and need no glyph.
    for (char32_t c : {U'\n', U'\r', U'\t'})
        out.erase(c);
    return out;
}

}

class BakedFont : public testing::TestWithParam<const char*> {};

TEST_P(BakedFont, HasEveryGlyphTheTextsUse)
{
    const std::string base = appDir() + "/assets/media/fonts/" + GetParam();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((base + ".xml").c_str())) << "build the media target first";
    auto font = doc.child("font");
    EXPECT_STREQ(font.child("info").attribute("face").as_string(), GetParam());
    const int pageW = font.child("common").attribute("scaleW").as_int();
    const int pageH = font.child("common").attribute("scaleH").as_int();
    // The page's file name is taken relative to the folder that holds the description.
    const Picture page = readPng(std::filesystem::path(base).parent_path().string() + "/" +
                                 font.child("pages").child("page").attribute("file").as_string());
    // Fatal, because the ink count at the end reads pixels by glyph coordinates without a bounds
    // check.
    ASSERT_EQ(page.width, pageW);
    ASSERT_EQ(page.height, pageH);
    std::map<char32_t, Glyph> glyphs;
    for (auto c : font.child("chars").children("char")) {
        Glyph g{c.attribute("x").as_int(), c.attribute("y").as_int(), c.attribute("width").as_int(),
                c.attribute("height").as_int(), c.attribute("yoffset").as_int(), c.attribute("xadvance").as_int()};
        EXPECT_LE(g.x + g.width, pageW);
        EXPECT_LE(g.y + g.height, pageH);
        EXPECT_GT(g.xadvance, 0);
        glyphs[char32_t(c.attribute("id").as_uint())] = g;
    }
    // The map merges repeated ids, so a character listed twice makes the declared count exceed the
    // map's size.
    EXPECT_EQ(font.child("chars").attribute("count").as_uint(), glyphs.size());
    // The page ends with the padding of its last glyphs: no empty band is kept.
    int right = 0, bottom = 0;
    for (const auto& [code, g] : glyphs) {
        right = std::max(right, g.x + g.width);
        bottom = std::max(bottom, g.y + g.height);
    }
    EXPECT_LE(pageW - right, 2);
    EXPECT_LE(pageH - bottom, 2);

    std::set<char32_t> wanted = textCharacters();
    // Adding 32 turns a capital into its small letter: A is 65 and a is 97.
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        wanted.insert(c), wanted.insert(c + 32);
    for (char32_t c = U'0'; c <= U'9'; ++c)
        wanted.insert(c);
    // This range runs from А to я, 64 letters. Ё and ё lie outside it and are therefore in the
    // string below.
    for (char32_t c = 0x410; c <= 0x44F; ++c)
        wanted.insert(c);
    for (char32_t c : std::u32string(U"Ёё.,:;!?-+%()«»—…/'\" "))
        wanted.insert(c);
    for (char32_t c : wanted)
        EXPECT_TRUE(glyphs.count(c)) << "missing U+" << std::hex << unsigned(c);

    // Lining digits: all ten stand on the baseline with one height.
    const Glyph& zero = glyphs[U'0'];
    // Heights may differ by 3 pixels because round digits overshoot flat ones. The bottoms are
    // held to 2: if zero has offset 10 and height 30, its bottom is 40, and a digit with offset 12
    // and height 28 meets it exactly.
    for (char32_t d = U'1'; d <= U'9'; ++d) {
        EXPECT_NEAR(glyphs[d].height, zero.height, 3) << char(d);
        EXPECT_NEAR(glyphs[d].yoffset + glyphs[d].height, zero.yoffset + zero.height, 2) << char(d);
    }
    // A drawn glyph has ink in its rectangle.
    const Glyph& a = glyphs[U'Ж'];
    // Counts pixels more than half opaque. More than an eighth of the rectangle must be inked, so
    // a 40 x 40 glyph needs over 200, which a blank or misplaced rectangle would not reach.
    int ink = 0;
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x)
            ink += page.at(x, y)[3] > 128;
    EXPECT_GT(ink, a.width * a.height / 8);
}

// Each value serves both as the description's file name and as the face name expected inside it,
// so the two must stay equal when a font is added.
INSTANTIATE_TEST_SUITE_P(Fonts, BakedFont, testing::Values("Rumpel", "RumpelBorder"));
