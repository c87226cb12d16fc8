/*
 * Checks how an item becomes a picture: its texture names are resolved, with random variants, and
 * the named layers are composed into one texture that the cache shares between items with the same
 * list. Consumables go another way and show their registered texture directly. The fixture
 * registers small flat boxes in distinct colours, scripts the random draws and records log lines
 * and messages, so a test can tell which variant was taken, which layer lies on top and how a
 * fault was reported. The cache is emptied before and after each test.
 */
#include "../base/DisplayFixture.h"
#include "support/FlatTexture.h"

#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/io/File.h"
#include "globals/ItemTextureCache.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemPictures.h"

#include <SDL.h>
#include <pugixml.hpp>

#include <deque>

using engine::display::Image;
using model::items::Item;

namespace {

const std::string kBlade = "items/swords/swords_blade3_iron";
const std::string kHandle1 = "items/swords/swords_handle1";
const std::string kHandle2 = "items/swords/swords_handle2";
// A prefix, completed in SetUp to names such as "base1", "decor1", "base1_helmet" and
// "helmet_decor1". The variant number stands before "_helmet" in the one and at the end in the
// other.
const std::string kArmour = "items/armor_studded_leather1/armor_studded_leather_1_";

// Four different colours, so that one pixel read back tells which layer, or the bare stage, is
// visible there.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kBackground = 0x231C17;

std::shared_ptr<engine::display::Texture> box(int width, int height, uint32_t rgb)
{
    return flatTexture(width, height, rgb);
}

}

// The real item data over a display: a few flat pictures under the names the long
// sword of iron, the studded armour and the small health potion ask for (two
// variants each), and the game's item texture cache emptied around every test.
class ItemPicturesTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        copyShippedData({"items", "strings"});
        Game::itemComponentsManager->load();
        Game::hooks.showMessage = [this](const std::string& message) { apologies.push_back(message); };
        // The stage is cleared to a colour that no flat picture uses, so an undrawn pixel can be
        // told from a drawn one.
        stage->setColor(kBackground);

        add(kBlade, 8, 40, kRed);
        add(kHandle1, 16, 12, kBlue);
        add(kHandle2, 16, 12, kGreen);
        for (const char* n : {"1", "2"}) {
            add(kArmour + "base" + n, 40, 40, kRed);
            add(kArmour + "decor" + n, 20, 20, kBlue);
            add(kArmour + "base" + n + "_helmet", 20, 16, kRed);
            add(kArmour + "helmet_decor" + n, 10, 8, kGreen);
        }
        add("items/elixir_health/elixir_health1", 24, 30, kRed);
        cache().clear();
    }

    void TearDown() override
    {
        // The composed textures belong to this test's renderer.
        cache().clear();
        // The lookup is set on the Item class and not on one item, so it is emptied here to keep
        // it from reaching the next test.
        Item::installTextureLookup({});
        DisplayFixture::TearDown();
    }

    static void add(const std::string& name, int width, int height, uint32_t rgb)
    {
        Assets::_assets->addTexture(name, box(width, height, rgb));
    }
    static ItemTextureCache& cache() { return *ItemTextureCache::instance(); }
    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    static std::shared_ptr<Item> sword() { return manager().getItem("Svessel_longSword", "Smaterial_iron"); }
    // The next draws of the one random source (a variant is max(round(r x 2), 1)).
    static void script(std::deque<double> values)
    {
        // By that formula 0.9 gives round(1.8) = 2, 0.5 gives round(1.0) = 1, and 0.1 gives
        // round(0.2) = 0, which is raised to 1. The call replaces the source for the whole game,
        // and values are used up in order.
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::move(values)));
    }

    // An item as the save game gives it back: its parts and its saved texture names.
    static std::shared_ptr<Item> savedSword(const std::vector<std::string>& textureNames)
    {
        pugi::xml_document doc;
        pugi::xml_node element = doc.append_child("item");
        element.append_attribute("vessel") = "Svessel_longSword";
        element.append_attribute("material") = "Smaterial_iron";
        element.append_attribute("level") = 3;
        // Saved names make the item count as having its textures already, so the first picture
        // uses them as they stand and draws no variant.
        pugi::xml_node textures = element.append_child("textures");
        for (const std::string& name : textureNames)
            textures.append_child("texture").append_attribute("name") = name.c_str();
        return Item::createFromXml(element);
    }

    // The output pixel at (x, y) after drawing the stage 1:1, as 0xRRGGBB.
    uint32_t pixel(int x, int y)
    {
        // Starts as black, which is none of the four test colours, so a read that delivers nothing
        // does not pass for a layer. The 4 is the length of a row in bytes for one pixel, and the
        // mask drops the alpha byte.
        uint32_t argb = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return argb & 0xFFFFFF;
    }
    void render() { stage->renderStage(*renderer, engine::render::Matrix{}); }

    std::vector<std::string> apologies;
};

TEST_F(ItemPicturesTest, ItemsWithOneTextureListShareOneComposedTexture)
{
    // One draw for each sword picks its handle: 2, 2 and 1. The first two therefore have equal
    // texture lists and the third differs.
    script({0.9, 0.9, 0.1});
    auto first = sword(), second = sword(), third = sword();
    auto a = ItemPictures::createImage(*first);
    auto b = ItemPictures::createImage(*second);
    auto c = ItemPictures::createImage(*third);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(first->textureNames, (std::vector<std::string>{kBlade, kHandle2}));
    EXPECT_EQ(third->textureNames, (std::vector<std::string>{kBlade, kHandle1}));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), c->texture());
    // Three images from two textures: each call gives its own Image, but equal lists meet in one
    // cache entry.
    EXPECT_EQ(cache().size(), 2u);
    EXPECT_TRUE(first->texturesMade());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ItemPicturesTest, LayersLieBottomFirstAtTwiceTheirSizeWhateverTheScale)
{
    script({0.9});
    auto item = sword();
    // The scale of 0.25 has no effect on composed equipment. The layers are doubled instead: the
    // handle's 16 x 12 becomes 32 x 24 and the blade's 8 x 40 becomes 16 x 80, both from the top
    // left corner, and the picture takes the greater width and height.
    auto picture = ItemPictures::createImage(*item, 0.25f);
    ASSERT_TRUE(picture);
    EXPECT_FLOAT_EQ(picture->scaleX(), 1);
    EXPECT_FLOAT_EQ(picture->width(), 32);  // the handle, 16 wide
    EXPECT_FLOAT_EQ(picture->height(), 80); // the blade, 40 high
    EXPECT_FALSE(picture->smoothing());
    stage->addChild(picture);
    render();
    EXPECT_EQ(pixel(4, 4), kGreen);       // the handle over the blade
    EXPECT_EQ(pixel(4, 60), kRed);        // the blade below the handle
    EXPECT_EQ(pixel(24, 60), kBackground); // beside the blade: nothing drawn
    EXPECT_EQ(pixel(40, 4), kBackground);
}

TEST_F(ItemPicturesTest, AMissingTextureIsLoggedOnceAndGivesNoPicture)
{
    Assets::_assets->removeTexture(kBlade);
    // The plain item draws another handle, so only the missing blade stops the retry.
    script({0.9, 0.1});
    auto item = sword();
    EXPECT_FALSE(ItemPictures::createImage(*item));
    // Both attempts, the item as drawn and the plain one, fail on the same blade, yet the log has
    // one line. Nothing is cached for the failure, and the player gets no message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(messageOf(lines[0]).find("ItemTextureCache.getImage"), std::string::npos);
    EXPECT_NE(lines[0].find(kBlade), std::string::npos);
    EXPECT_TRUE(apologies.empty());
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_FALSE(item->texturesMade()); // the next picture resolves the names anew
}

TEST_F(ItemPicturesTest, SavedTexturesTheArtLacksFallBackOnThePlainItemOnce)
{
    // In the third case the old blade is logged, then the current blade that the plain item asks
    // for; the stale handle adds no line of its own, so the count is 2. In the second case both
    // attempts miss the same blade, which makes 1.
    struct Case {
        const char* what;
        std::vector<std::string> saved;
        bool bladeMissing;
        bool picture;
        std::size_t logged; // one line per fault, each fault once
    };
    const Case cases[] = {
        {"a stale variant", {kBlade, "items/swords/swords_handle7"}, false, true, 1},
        {"a missing part", {kBlade, kHandle2}, true, false, 1},
        {"a stale picture and a missing part", {"items/swords/old_blade", "items/swords/swords_handle7"}, true,
            false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have removed the blade, so it is registered again before each one.
        add(kBlade, 8, 40, kRed);
        if (c.bladeMissing)
            Assets::_assets->removeTexture(kBlade);
        cache().clear();
        lines.clear();
        script({0.1});
        auto item = savedSword(c.saved);
        ASSERT_TRUE(item->texturesMade());
        auto picture = ItemPictures::createImage(*item);
        EXPECT_EQ(bool(picture), c.picture);
        EXPECT_EQ(lines.size(), c.logged);
        EXPECT_TRUE(apologies.empty());
        // A fallback leaves the names unresolved, so a saved list that failed is not used again.
        // The next picture draws anew: 0.1 gave handle 1 above, and 0.9 gives handle 2 below.
        EXPECT_FALSE(item->texturesMade());
        if (c.picture) {
            EXPECT_EQ(item->textureNames, (std::vector<std::string>{kBlade, kHandle1}));
            // The next picture resolves the names afresh and composes without a fault.
            script({0.9});
            ASSERT_TRUE(ItemPictures::createImage(*item));
            EXPECT_EQ(item->textureNames, (std::vector<std::string>{kBlade, kHandle2}));
            EXPECT_EQ(lines.size(), c.logged);
        }
    }
}

TEST_F(ItemPicturesTest, AnItemWithoutItsPartsLogsAndShowsTheApology)
{
    Item broken;
    EXPECT_FALSE(ItemPictures::createImage(broken));
    // Two faults are logged but only one message is shown: the failure to resolve the names is
    // silent, and the failure to make the image speaks to the player.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Item.initTextures"), std::string::npos); // silent
    EXPECT_NE(lines[1].find("Item.createImage"), std::string::npos);
    EXPECT_EQ(apologies.size(), 1u);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(ItemPicturesTest, ClearComposesAgain)
{
    // Both values stand for handle 2, so a different texture after the clearing cannot come from a
    // different variant.
    script({0.9, 0.9});
    auto item = sword();
    auto before = ItemPictures::createImage(*item)->texture();
    cache().clear();
    // Clearing disposes the textures and does not just forget them, so images made earlier must
    // not be drawn afterwards. Holding the old texture here also keeps its address from being
    // reused.
    EXPECT_TRUE(before->isDisposed());
    auto after = ItemPictures::createImage(*item)->texture();
    EXPECT_NE(before, after);
    EXPECT_FALSE(after->isDisposed());
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(ItemPicturesTest, AConsumableShowsItsOwnTextureAtTheGivenScale)
{
    auto potion = manager().getUseItem("Sitem_potion_health1");
    ASSERT_TRUE(potion);
    auto picture = ItemPictures::createImage(*potion, 0.5f);
    ASSERT_TRUE(picture);
    // The registered texture itself is shown, with no doubling and no cache entry, and the scale
    // is applied: 24 wide at 0.5 gives 12.
    EXPECT_EQ(picture->texture(), Assets::getTexture("items/elixir_health/elixir_health1"));
    EXPECT_FLOAT_EQ(picture->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(picture->width(), 12);
    EXPECT_EQ(cache().size(), 0u);

    Assets::_assets->removeTexture("items/elixir_health/elixir_health1");
    EXPECT_FALSE(ItemPictures::createImage(*potion));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UseItem.createImage"), std::string::npos);
    // A consumable without its texture brings up the message, while equipment that lacks a layer
    // is only logged.
    EXPECT_EQ(apologies.size(), 1u);
}

TEST_F(ItemPicturesTest, AnArmoursHelmetIsComposedWithTheArmoursVariants)
{
    // The armour's two draws give base 2 and decor 1. Its helmet takes over both numbers and draws
    // none of its own, so the two match.
    script({0.9, 0.1});
    auto armour = manager().getItem("Svessel_armor", "Smaterial_iron");
    ASSERT_TRUE(ItemPictures::createImage(*armour));
    ASSERT_EQ(armour->attachedItems.size(), 1u);
    const auto& helmet = armour->attachedItems[0];
    EXPECT_EQ(helmet.textureNames, (std::vector<std::string>{kArmour + "base2_helmet", kArmour + "helmet_decor1"}));
    // As with the armour, the scale is ignored and the layers are doubled: a helmet base 20 wide
    // gives 40. The second call finds the same list in the cache.
    auto first = ItemPictures::createImage(helmet, 0.5f);
    auto second = ItemPictures::createImage(helmet);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_FLOAT_EQ(first->scaleX(), 1);
    EXPECT_FLOAT_EQ(first->width(), 40);
    EXPECT_EQ(cache().size(), 2u); // the armour and its helmet

    // An attached item without textures gives no picture and no log line, unlike an Item without
    // its parts.
    EXPECT_FALSE(ItemPictures::createImage(model::items::components::AttachedItem{}));
    EXPECT_TRUE(lines.empty());
}

// The shipped item atlas, when the build has made it: the starting sword, an armour
// and a potion each come out as a real picture that covers a fair part of its box.
TEST_F(ItemPicturesTest, TheShippedAtlasGivesEveryKindAPicture)
{
    const std::filesystem::path media = std::filesystem::path(ZW_APP_DIR) / "assets/media";
    if (!std::filesystem::exists(media / "atlasItems.xml"))
        GTEST_SKIP() << "the item atlas is not built";
    // The flat boxes are dropped first; otherwise they could answer for names that the atlas is
    // meant to supply.
    Assets::_assets->purge();
    Assets::_assets->addTextureAtlas("atlasItems",
        std::make_shared<engine::display::TextureAtlas>(
            engine::display::Texture::fromFile((media / "atlasItems.png").string()),
            engine::io::readFile(media / "atlasItems.xml"), "atlasItems.xml"));
    script({0.5, 0.5, 0.5, 0.5});
    std::vector<std::shared_ptr<Image>> pictures = {
        ItemPictures::createImage(*manager().getItem("Svessel_longSword", "Smaterial_rusty_iron")),
        ItemPictures::createImage(*manager().getItem("Svessel_armor", "Smaterial_steel")),
        ItemPictures::createImage(*manager().getUseItem("Sitem_potion_health1")),
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pictures[i]);
        // One picture at a time at the origin, so that the pixels counted below belong to it
        // alone.
        stage->removeChildren();
        // Brings the longer side down to 300 at most and enlarges nothing: 600 x 400 is scaled by
        // 0.5, while 100 x 80 stays as it is.
        pictures[i]->setScale(std::min(1.f, 300 / std::max(pictures[i]->width(), pictures[i]->height())));
        stage->addChild(pictures[i]);
        render();
        const int w = int(pictures[i]->width()), h = int(pictures[i]->height());
        int drawn = 0;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2)
                drawn += pixel(x, y) != kBackground;
        // Every second pixel is sampled in both directions and more than a tenth must differ from
        // the background. At 300 x 200 that is over 1500 of 15000 samples.
        EXPECT_GT(drawn, (w / 2) * (h / 2) / 10) << w << " x " << h;
    }
    EXPECT_TRUE(lines.empty());
}
