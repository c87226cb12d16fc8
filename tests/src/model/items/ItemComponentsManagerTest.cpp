/*
 * Checks the item tables read from XML and the items that the manager builds from them. Where an
 * exact result matters the random source is scripted; where the full range of results matters a
 * fixed seed and many draws are used instead. Generated items combine a vessel and a material with
 * an optional prefix and postfix. Further tests cover artifacts the player lacks, damaged data
 * files and the list of texture names.
 */
#include "src/model/items/ItemsFixture.h"

#include "model/InventoryModel.h"
#include "model/items/components/Material.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Prefix.h"
#include "model/items/components/Vessel.h"

#include <map>
#include <set>

using model::items::Item;

class ItemComponentsManagerTest : public ItemsFixture {};

TEST_F(ItemComponentsManagerTest, LoadsEveryTableInFileOrder)
{
    EXPECT_EQ(manager().materials.size(), 8u);
    EXPECT_EQ(manager().prefixes.size(), 10u);
    EXPECT_EQ(manager().postfixes.size(), 3u);
    EXPECT_EQ(manager().vessels.size(), 26u);
    ASSERT_EQ(manager().useItems.size(), 29u);
    EXPECT_EQ(manager().materials.front()->name1, "Smaterial_rusty_iron");
    // Indexing by position works only because the tables keep the order of their files.
    EXPECT_EQ(manager().vessels[9]->attachedItems.size(), 1u);
    const auto nail = manager().getUseItem("Sitem_nail");
    ASSERT_TRUE(nail);
    EXPECT_EQ(nail->type(), "use");
    EXPECT_EQ(nail->effectType, "useItemMessage");
    EXPECT_EQ(nail->value1, 0);
    EXPECT_TRUE(nail->mapUse);
    EXPECT_FALSE(nail->sellsInShop);
    EXPECT_EQ(nail->textureName(), "junk/nail");
    // An unknown use item gives a null pointer, unlike an unknown vessel in getItem(), which
    // throws.
    EXPECT_FALSE(manager().getUseItem("Sitem_unknown"));
}

// Every material and prefix choice of a level, gathered over many seeded draws.
TEST_F(ItemComponentsManagerTest, MaterialAndPrefixesByLevel)
{
    // The sets hold every prefix that may occur at the level for each item type; an empty set
    // means that none may.
    struct Case {
        unsigned level;
        const char* material;
        std::set<std::string> weapon, shield, armor;
    };
    const Case cases[] = {
        {1, "Smaterial_rusty_iron", {}, {}, {}},
        {2, "Smaterial_iron", {"Sprefix_sharpened", "Sprefix_keen"}, {"Sprefix_refreshing"}, {"Sprefix_shielding"}},
        {3, "Smaterial_iron", {"Sprefix_sharpened", "Sprefix_keen", "Sprefix_cutting", "Sprefix_razor"},
            {"Sprefix_refreshing", "Sprefix_revitalizing", "Sprefix_restoring"},
            {"Sprefix_shielding", "Sprefix_protecting", "Sprefix_guarding"}},
        {4, "Smaterial_steel", {"Sprefix_sharpened", "Sprefix_keen", "Sprefix_cutting"},
            {"Sprefix_refreshing", "Sprefix_revitalizing"}, {"Sprefix_shielding", "Sprefix_protecting"}},
        {6, "Smaterial_dwarven", {"Sprefix_sharpened"}, {"Sprefix_refreshing"}, {}},
        {8, "Smaterial_mithril", {"Sprefix_sharpened"}, {}, {}},
        {12, "Smaterial_damask", {"Sprefix_sharpened"}, {}, {}},
        {17, "Smaterial_sun_alloy", {}, {}, {}},
    };
    // The fixed seed makes the collected sets the same on every run.
    engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    for (const Case& c : cases) {
        std::map<std::string, std::set<std::string>> seen;
        // Enough draws for each permitted prefix to appear, since the sets are compared for
        // equality: a prefix never seen fails just like a forbidden one.
        for (int i = 0; i < 1500; ++i) {
            auto item = manager().generateItemByLevel(c.level);
            EXPECT_EQ(item->material->name1, c.material) << "level " << c.level;
            EXPECT_EQ(item->level, c.level);
            EXPECT_FALSE(item->isArtifact());
            // Indexing creates the entry even for an item without a prefix, so "no prefix" is
            // compared as an empty set.
            auto& prefixes = seen[item->type()];
            if (item->prefix)
                prefixes.insert(item->prefix->namePrefix);
        }
        EXPECT_EQ(seen["weapon"], c.weapon) << "level " << c.level;
        EXPECT_EQ(seen["shield"], c.shield) << "level " << c.level;
        EXPECT_EQ(seen["armor"], c.armor) << "level " << c.level;
    }
}

TEST_F(ItemComponentsManagerTest, PostfixesFromLevelThreeOrWhenForced)
{
    engine::Random::install(std::make_unique<engine::SeededRandom>(11));
    // Counts the items with a postfix and checks along the way that each postfix suits the item's
    // type and that its rolled chance lies within its own limits.
    auto countMagic = [this](unsigned level, bool forced) {
        int magic = 0;
        for (int i = 0; i < 2000; ++i) {
            auto item = manager().generateItemByLevel(level, forced);
            if (item->postfix) {
                ++magic;
                EXPECT_EQ(item->postfix->vesselType, item->type());
                EXPECT_GE(item->postfix->chance, item->postfix->chanceLow);
                EXPECT_LE(item->postfix->chance, item->postfix->chanceHigh);
            }
        }
        return magic;
    };
    EXPECT_EQ(countMagic(1, false), 0);
    EXPECT_EQ(countMagic(2, false), 0);
    // Forcing works below level 3 too and leaves nothing to chance: each of the 2000 items has a
    // postfix.
    EXPECT_EQ(countMagic(2, true), 2000);
    const int atFive = countMagic(5, false);
    // At a chance of 0.3, about 600 of 2000 items are expected; the limits allow 150 either way.
    EXPECT_GT(atFive, 450);
    EXPECT_LT(atFive, 750);
}

TEST_F(ItemComponentsManagerTest, ScriptedDrawsMakeAnExactItem)
{
    // 13 ordinary vessels: 0.99 picks the last (plate armour); 0.5 keeps it; 0.0 the first
    // prefix candidate; 0.1 < 0.3 gives a postfix; absorb rolls value 1 then chance 5 + 4.
    script({0.99, 0.5, 0.0, 0.1, 0.0, 0.0, 0.4});
    auto item = manager().generateItemByLevel(4);
    EXPECT_EQ(item->vessel->name, "Svessel_armor4");
    EXPECT_EQ(item->prefix->namePrefix, "Sprefix_shielding");
    ASSERT_TRUE(item->postfix);
    EXPECT_EQ(item->postfix->name, "Spostfix_absorb");
    EXPECT_EQ(item->postfix->value, 1);
    EXPECT_EQ(item->postfix->chance, 9);
    EXPECT_EQ(item->addedStats["defense"], 15); // ceil(10 + 10 x 50 %)
    // The shared template is untouched by the roll.
    EXPECT_EQ(manager().postfixes[2]->chance, 0);

    // A fifth of all draws become the buckler, whatever was drawn first.
    script({0.99, 0.2});
    // 0.2 itself still gives the buckler, whereas the 0.5 in the script above kept the armour.
    EXPECT_EQ(manager().generateItemByLevel(1)->vessel->name, "Svessel_shield_buckler");
}

TEST_F(ItemComponentsManagerTest, ExactPartsAndMonsterGear)
{
    // Rusty iron gives level 0 here, although generateItemByLevel() uses the same material for
    // level 1.
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_rusty_iron");
    EXPECT_EQ(sword->level, 0u);
    EXPECT_EQ(sword->addedStats, (Item::Stats{{"strength", 1}}));
    EXPECT_EQ(sword->code(), "Smaterial_rusty_iron Svessel_longSword");
    // Unknown prefix names are simply left out, but an item cannot exist without its vessel, so an
    // unknown vessel is an error.
    EXPECT_FALSE(manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_nothing", "Spostfix_nothing")->prefix);
    EXPECT_THROW(manager().getItem("Svessel_nothing", "Smaterial_iron"), engine::Error);

    // A draw just below 1 takes the last shield in the table.
    script({0.999});
    auto shield = manager().getRandomItemByVesselTypeAndMaterial("shield", "Smaterial_rusty_iron");
    EXPECT_EQ(shield->vessel->name, "Svessel_shield_knight");
    EXPECT_EQ(shield->level, 0u);
}

TEST_F(ItemComponentsManagerTest, ScrollsAndPotionsOnly)
{
    engine::Random::install(std::make_unique<engine::SeededRandom>(3));
    std::set<std::string> seen;
    // Of the 29 use items only 20 may be drawn; 3000 draws are enough to meet each of them.
    for (int i = 0; i < 3000; ++i)
        seen.insert(manager().getRandomScrollOrPotion()->name());
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_TRUE(seen.count("Selixir_hp"));
    EXPECT_FALSE(seen.count("Sitem_apple"));
    EXPECT_FALSE(seen.count("Sitem_nail"));
}

TEST_F(ItemComponentsManagerTest, ArtifactsThePlayerDoesNotOwn)
{
    std::vector<std::string> owned;
    // Owning every artifact but one leaves a single candidate, so the result does not depend on
    // the random source.
    for (const auto& vessel : manager().vessels)
        if (vessel->isArtifact() && vessel->name != "Svessel_art_sword1")
            owned.push_back(vessel->name);
    auto last = manager().generateArtifact(owned);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->vessel->name, "Svessel_art_sword1");
    EXPECT_EQ(last->material->name1, "Smaterial_iron");
    owned.push_back("Svessel_art_sword1");
    // With nothing left to offer the result is a null pointer.
    EXPECT_FALSE(manager().generateArtifact(owned));

    // Through the registry's player: an owned, unequipped artifact is not offered again.
    for (const auto& name : owned)
        if (name != "Svessel_art_axe1")
            player().inventory->addItem(manager().getItem(name, "Smaterial_iron"));
    // An ordinary use item among the artifacts must not upset the search through the inventory.
    player().inventory->addItem(manager().getUseItem("Sitem_apple"));
    // Without an argument the owned names come from the player's inventory. Again one artifact is
    // missing, so the result is certain.
    EXPECT_EQ(manager().generateArtifact()->vessel->name, "Svessel_art_axe1");
}

TEST_F(ItemComponentsManagerTest, DamagedDataFilesAreNamedWithTheirFaults)
{
    struct Case {
        const char* file;
        const char* text;
        // Compared with the start of the message only, so the prefixes case can stop after the
        // path and leave the XML parser's own wording open.
        const char* expected;
    };
    const Case cases[] = {
        {"materials.xml", "<materials><material name1=\"a\" value=\"lots\"/></materials>",
            "assets/items/materials.xml: row 1 <material>: attribute value is not a number: \"lots\""},
        {"prefixes.xml", "<prefixes><prefix namePrefix=\"p\"", "assets/items/prefixes.xml: "},
        {"postfixes.xml", "<postfixes><postfix name=\"x\" type=\"chanceFly\"/></postfixes>",
            "assets/items/postfixes.xml: row 1 <postfix>: unknown type \"chanceFly\""},
        {"vessels.xml", "<vessels><vessel name=\"v\" type=\"hat\"/><vessel type=\"weapon\"/></vessels>",
            "assets/items/vessels.xml: row 1 <vessel>: unknown type \"hat\"; row 2 <vessel>: no name"},
        {"useItems.xml", "<items/>", "assets/items/useItems.xml: the root element is <items>, not <useItems>"},
    };
    // Comparing the vectors compares pointers, so the check also fails if the table was rebuilt
    // with equal contents. A failed load must leave the old vessels in place, whichever file was
    // at fault.
    const auto before = manager().vessels;
    for (const Case& c : cases) {
        // The good text is put back after each case, so that the next load meets one damaged file
        // only.
        const std::string good = engine::io::readFile(appDir / "assets/items" / c.file);
        writeApp(std::string("assets/items/") + c.file, c.text);
        try {
            manager().load();
            ADD_FAILURE() << c.file << " loaded";
        } catch (const engine::Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
        EXPECT_EQ(manager().vessels, before) << "tables unchanged";
        writeApp(std::string("assets/items/") + c.file, good);
    }
    // A file that is absent fails the load just as a damaged one does.
    std::filesystem::remove(appDir / "assets/items/vessels.xml");
    EXPECT_THROW(manager().load(), engine::Error);
}

TEST_F(ItemComponentsManagerTest, TextureListHoldsEveryNameAnItemCanDraw)
{
    const auto list = manager().allTextureNames(Item::defaultVariantCount);
    const std::set<std::string> names(list.begin(), list.end());
    // Equal sizes mean that the list has no duplicates.
    EXPECT_EQ(names.size(), list.size());
    EXPECT_TRUE(names.count("items/swords/swords_blade3_adamantite"));
    EXPECT_TRUE(names.count("items/club1/club1_head3_rusty_iron"));
    EXPECT_FALSE(names.count("items/swords/swords_handle4"));
    EXPECT_TRUE(names.count("junk/nail"));

    engine::Random::install(std::make_unique<engine::SeededRandom>(5));
    // initTextures() selects the names an item will use, so the check runs it and looks up each
    // one, including those of attached items.
    auto check = [&](Item& item) {
        item.initTextures();
        EXPECT_FALSE(item.textureNames.empty()) << item.code();
        for (const auto& name : item.textureNames)
            EXPECT_TRUE(names.count(name)) << name;
        for (const auto& attached : item.attachedItems)
            for (const auto& name : attached.textureNames)
                EXPECT_TRUE(names.count(name)) << name;
    };
    // These levels lead to different materials, from rusty iron at 1 to sun alloy at 17, and 30
    // goes beyond the last level in the table above.
    for (unsigned level : {1u, 3u, 6u, 12u, 17u, 30u})
        for (int i = 0; i < 200; ++i)
            check(*manager().generateItemByLevel(level));
    // Generated items are never artifacts, so pairing each vessel with each material, 26 * 8 = 208
    // items, covers the combinations that the draws cannot reach.
    for (const auto& vessel : manager().vessels)
        for (const auto& material : manager().materials)
            check(*manager().getItem(vessel->name, material->name1));
}
