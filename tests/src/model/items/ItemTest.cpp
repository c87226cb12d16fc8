/*
 * Builds items from the loaded tables and checks what they report: stats, prices, names,
 * descriptions, bonus lines, textures and saved form. Most tests ask the manager for an item by
 * its table keys, sometimes change its level, then read the results. Language, random draws and
 * the texture lookup are global state, so a test sets them before the call that depends on them.
 * The save tests send an item through XML and compare the loaded one with its source.
 */
#include "src/model/items/ItemsFixture.h"

#include "model/items/components/Material.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Prefix.h"
#include "model/items/components/Vessel.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>

using model::items::Item;

class ItemTest : public ItemsFixture {};

TEST_F(ItemTest, StatsValuesAndSalePrices)
{
    // Chance stands before value here, but getItem takes value first and chance second, so the
    // call below swaps them.
    struct Case {
        const char* vessel;
        const char* material;
        const char* prefix;
        const char* postfix;
        double chance, value;
        unsigned level;
        const char* stat;
        double statValue, worth, sells;
    };
    // The sale prices fit 65% of the worth, rounded down but at least 1: 90 gives 58.5 and so 58,
    // while 1 gives 0.65 and still sells for 1. The two rows at level 0 are worth 1 whatever their
    // material or stats, even with 150000 health.
    const Case cases[] = {
        {"Svessel_longSword", "Smaterial_iron", "Sprefix_keen", "", 0, 0, 2, "strength", 3, 90, 58},
        {"Svessel_shield_buckler", "Smaterial_iron", "Sprefix_refreshing", "", 0, 0, 2, "maxHealth", 32, 71, 46},
        {"Svessel_dagger", "Smaterial_iron", "", "Spostfix_stun", 5, 2, 3, "strength", 2, 54, 35},
        {"Svessel_armor", "Smaterial_steel", "", "", 0, 0, 4, "defense", 10, 1000, 650},
        {"Svessel_longSword", "Smaterial_rusty_iron", "", "", 0, 0, 0, "strength", 1, 1, 1},
        {"Svessel_shield_knight", "Smaterial_adamantite", "Sprefix_restoring", "", 0, 0, 0, "maxHealth", 150000, 1, 1},
    };
    for (const Case& c : cases) {
        auto item = manager().getItem(c.vessel, c.material, c.prefix, c.postfix, c.value, c.chance);
        // The level has to be set before the prices are read, because the worth depends on it.
        item->level = c.level;
        SCOPED_TRACE(item->code());
        // One entry is expected even with a prefix or postfix. The count comes before the lookup
        // by key, since indexing a standard map inserts a missing key and would hide a wrong stat
        // name.
        EXPECT_EQ(item->addedStats.size(), 1u);
        EXPECT_DOUBLE_EQ(item->addedStats[c.stat], c.statValue);
        EXPECT_DOUBLE_EQ(item->fullGoldValue(), c.worth);
        EXPECT_DOUBLE_EQ(item->buyValue(), c.worth);
        EXPECT_DOUBLE_EQ(item->sellValue(), c.sells);
    }
}

TEST_F(ItemTest, ArtifactsTakeTheirFixedBonusesAndPowers)
{
    // The keen prefix is requested on purpose: the exact stats below show that it adds nothing to
    // an artifact, and the item does not count as magic either.
    auto axe = manager().getItem("Svessel_art_axe1", "Smaterial_iron", "Sprefix_keen");
    EXPECT_TRUE(axe->isArtifact());
    EXPECT_EQ(axe->artifact(), "axeOfDice");
    EXPECT_EQ(axe->addedStats, (Item::Stats{{"strength", 50}, {"diceMelee", 1}}));
    EXPECT_FALSE(axe->isMagic());
    EXPECT_DOUBLE_EQ(axe->fullGoldValue(), 10000000);

    // No postfix is requested here, so the one found comes from the artifact itself, with fixed
    // chance and value and an empty name.
    auto gemmed = manager().getItem("Svessel_art_axe3", "Smaterial_iron");
    // Stops the test on a null postfix before the lines below dereference it.
    ASSERT_TRUE(gemmed->postfix);
    EXPECT_EQ(gemmed->postfix->type, "chanceAbsorb");
    EXPECT_EQ(gemmed->postfix->chance, 14);
    EXPECT_EQ(gemmed->postfix->value, 1);
    EXPECT_TRUE(gemmed->postfix->name.empty());
    EXPECT_EQ(manager().getItem("Svessel_art_shield1", "Smaterial_iron")->fullGoldValue(), 5000000);
}

TEST_F(ItemTest, EveryArtifactIdHasAVessel)
{
    // A set drops repeated ids, so the count below is of distinct artifacts. Adding an artifact to
    // the item data means changing the 13.
    std::set<std::string> ids;
    for (const auto& vessel : manager().vessels)
        if (vessel->isArtifact())
            ids.insert(vessel->artifact);
    EXPECT_EQ(ids.size(), 13u);
    // Goes through ordinary vessels as well as artifacts: each must give at least one stat when
    // made of iron.
    for (const auto& vessel : manager().vessels) {
        auto item = manager().getItem(vessel->name, "Smaterial_iron");
        EXPECT_FALSE(item->addedStats.empty()) << vessel->name;
    }
}

TEST_F(ItemTest, EnglishNamesAreCapitalsAndRussianOnlyTheFirstLetter)
{
    struct Case {
        const char* vessel;
        const char* material;
        const char* prefix;
        const char* postfix;
        const char* english;
        const char* russian;
    };
    // The armour row has no word for iron in either language, and the artifact row shows only its
    // own name. The other rows put prefix, material, vessel and postfix in that order.
    const Case cases[] = {
        {"Svessel_longSword", "Smaterial_iron", "Sprefix_keen", "Spostfix_stun", "KEEN IRON LONGSWORD OF STUNNING",
            "Острый железный длинный меч оглушения"},
        {"Svessel_longSword", "Smaterial_rusty_iron", "", "", "RUSTY IRON LONGSWORD", "Ржавый железный длинный меч"},
        {"Svessel_armor", "Smaterial_iron", "", "", "WORN STUDDED ARMOUR", "Поношенный клёпаный доспех"},
        {"Svessel_shield_knight", "Smaterial_steel", "Sprefix_restoring", "Spostfix_heal",
            "RESTORING STEEL KNIGHT'S SHIELD OF HEALING", "Восстанавливающий стальной рыцарский щит исцеления"},
        {"Svessel_art_axe1", "Smaterial_iron", "", "", "AXE OF DICE", "Топор игрока"},
    };
    for (const Case& c : cases) {
        // Value and chance are 1 throughout, as the expected names contain neither.
        auto item = manager().getItem(c.vessel, c.material, c.prefix, c.postfix, 1, 1);
        // The same item object is asked in both languages, so its name must be put together at the
        // time of the call and not kept from creation.
        setLocale("en-US");
        EXPECT_EQ(item->fullName(), c.english);
        setLocale("ru-RU");
        EXPECT_EQ(item->fullName(), c.russian);
    }
}

TEST_F(ItemTest, DescriptionsNameTheMaterialInTheLanguageAndCase)
{
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_keen");
    // Three sentences are joined: the vessel's own text, the material, and the one that the keen
    // prefix adds.
    EXPECT_EQ(sword->description(),
        "The trusted sword of every wanderer. Made of iron. Its quality has been improved.");
    setLocale("ru-RU");
    EXPECT_EQ(sword->description(), "Верный меч любого странника. Выкован из железа. Качество улучшено.");
    EXPECT_EQ(sword->fullDescription(), sword->description());
    // The material is named as a substance in both languages, never by the name's adjective.
    auto dwarven = manager().getItem("Svessel_dagger", "Smaterial_dwarven");
    // Russian needs the material in the genitive after "из", so the form here differs from a
    // dictionary entry.
    EXPECT_EQ(dwarven->description(), "Короткий, лёгкий и быстрый. Выкован из гномьей стали.");
    setLocale("en-US");
    EXPECT_EQ(dwarven->description(), "Short, light and quick. Made of dwarven steel.");
    setLocale("ru-RU");
    // Armour names no material; artifacts only their own text.
    EXPECT_EQ(manager().getItem("Svessel_armor2", "Smaterial_iron")->description(), "Балахон из плотной ткани с капюшоном.");
    // Even with a keen prefix requested, the sentence about improved quality is absent.
    EXPECT_EQ(manager().getItem("Svessel_art_sword1", "Smaterial_iron", "Sprefix_keen")->description(),
        "Клинок, выкованный для опозоренного короля.");
}

TEST_F(ItemTest, BonusLines)
{
    // The arguments are value 2, then chance 5, which the text shows as 2 rounds and 5%.
    auto stun = manager().getItem("Svessel_dagger", "Smaterial_iron", "", "Spostfix_stun", 2, 5);
    EXPECT_EQ(stun->commonBonus(), " +2 strength");
    EXPECT_EQ(stun->magicBonus(), "5% chance to stun (rounds: 2)");
    // The full line is the common bonus, "; " and the magic bonus. The leading space belongs to
    // the common part and is kept.
    EXPECT_EQ(stun->mainParam(), " +2 strength; 5% chance to stun (rounds: 2)");

    auto plain = manager().getItem("Svessel_dagger", "Smaterial_iron");
    // With no magic bonus the separator is left out too, so nothing trails the stat.
    EXPECT_EQ(plain->mainParam(), " +2 strength");
    auto axe = manager().getItem("Svessel_art_axe1", "Smaterial_iron");
    EXPECT_EQ(axe->mainParam(), " +50 strength; your melee die gains a face");
    auto hammer = manager().getItem("Svessel_art_hammer1", "Smaterial_iron");
    // Two powers share the magic line, joined by the same "; " that separates it from the stats.
    EXPECT_EQ(hammer->magicBonus(), "weakens the foe; 15% chance to heal 15% of health");
}

TEST_F(ItemTest, EqualsComparesPartsButNotThePostfix)
{
    // Against a, b differs in the postfix numbers, c has no postfix and d has another material;
    // only d is unequal.
    auto a = manager().getItem("Svessel_dagger", "Smaterial_iron", "Sprefix_keen", "Spostfix_stun", 1, 1);
    auto b = manager().getItem("Svessel_dagger", "Smaterial_iron", "Sprefix_keen", "Spostfix_stun", 3, 9);
    auto c = manager().getItem("Svessel_dagger", "Smaterial_iron", "Sprefix_keen");
    auto d = manager().getItem("Svessel_dagger", "Smaterial_steel", "Sprefix_keen");
    EXPECT_TRUE(a->equals(*b));
    EXPECT_TRUE(a->equals(*c));
    EXPECT_FALSE(a->equals(*d));
    // Ids differ even between items that compare equal, so equals cannot stand in for identity.
    EXPECT_NE(a->id(), b->id());
}

TEST_F(ItemTest, PostfixRollsValueThenChanceWithinBounds)
{
    // Dereferencing makes a copy, so the rolls and the false type below do not alter the table
    // entry.
    model::items::components::Postfix postfix = *manager().postfixes.front(); // stun: chance 1-10, value 1-3
    // The first draw goes to the value and the second to the chance: 0.0 gives the lowest value,
    // 1, and 0.999 the highest chance, 10. In the opposite order the results would be value 3 and
    // chance 1.
    script({0.0, 0.999});
    postfix.init();
    EXPECT_EQ(postfix.value, 1);
    EXPECT_EQ(postfix.chance, 10);
    // A type that the code does not know must raise an error in both the text and the price, not
    // yield an empty or zero result.
    postfix.type = "nothing";
    EXPECT_THROW(postfix.mainParam(), engine::Error);
    EXPECT_THROW(postfix.goldValuePercent(), engine::Error);
    // The temporary document lives until the end of the full expression, so the node stays valid
    // during the call.
    EXPECT_THROW(manager().materials.front()->saveToXml(pugi::xml_document().append_child("x")), engine::Error);
}

TEST_F(ItemTest, ArmourAndHelmetShareTheirVariantsLayerByLayer)
{
    // Variant = max(round(r x 3), 1): 0.5 gives 2, 0.9 gives 3.
    script({0.5, 0.9});
    // Two draws serve four names: the base takes variant 2 and the decor variant 3, and the helmet
    // repeats both numbers so that it matches the armour.
    auto armour = manager().getItem("Svessel_armor", "Smaterial_iron");
    armour->initTextures();
    EXPECT_EQ(armour->textureNames, (std::vector<std::string>{
        "items/armor_studded_leather1/armor_studded_leather_1_base2",
        "items/armor_studded_leather1/armor_studded_leather_1_decor3"}));
    // Guards the index 0 used in the next checks.
    ASSERT_EQ(armour->attachedItems.size(), 1u);
    EXPECT_EQ(armour->attachedItems[0].slotPath, "head.head_inner.helmet_container");
    EXPECT_EQ(armour->attachedItems[0].textureNames, (std::vector<std::string>{
        "items/armor_studded_leather1/armor_studded_leather_1_base2_helmet",
        "items/armor_studded_leather1/armor_studded_leather_1_helmet_decor3"}));

    // Resolved once: later calls draw nothing.
    armour->initTextures();
    EXPECT_EQ(armour->textureNames[0], "items/armor_studded_leather1/armor_studded_leather_1_base2");
}

TEST_F(ItemTest, MaterialFillsTheTemplatesAndVariantsFollowTheLookup)
{
    // Denying the sixth handle ends the count at five, so the draw is scaled to five: 0.99 x 5 =
    // 4.95, which rounds to handle 5.
    Item::installTextureLookup([](const std::string& name) {
        return name != "items/swords/swords_handle6"; // five handles drawn
    });
    script({0.99});
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_sun_alloy");
    sword->initTextures();
    // The material's name goes into the blade only; the handle's template has no place for it.
    EXPECT_EQ(sword->textureNames,
        (std::vector<std::string>{"items/swords/swords_blade3_sun_alloy", "items/swords/swords_handle5"}));
    EXPECT_TRUE(sword->attachedItems.empty());
}

TEST_F(ItemTest, MissingTexturesFallBackOnceAndNeverRecurse)
{
    unsigned asked = 0;
    // The lookup refers to the local counter, so it must be replaced before the counter goes out
    // of scope, as happens further down.
    Item::installTextureLookup([&](const std::string&) {
        ++asked;
        return false;
    });
    auto robe = manager().getItem("Svessel_armor2", "Smaterial_iron");
    robe->initTextures();
    // The item counts as made even though no texture was found, so an empty list does not mean
    // that resolution has yet to run.
    EXPECT_TRUE(robe->texturesMade());
    EXPECT_TRUE(robe->textureNames.empty());
    EXPECT_EQ(asked, 2u); // the item, then its plain twin; nothing more
    // Searches the whole log, because other lines may surround the expected one.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return messageOf(line) == "Item.initTextures::Item.initTextures max<=0";
    }));

    // The picture path's second chance resolves afresh from the plain item.
    Item::installTextureLookup({});
    robe->takePlainItemTextures();
    // Taking the plain textures fills the names again but leaves the item marked as not made.
    EXPECT_FALSE(robe->texturesMade());
    EXPECT_EQ(robe->textureNames.size(), 1u);
    EXPECT_EQ(robe->attachedItems.size(), 1u);
}

TEST_F(ItemTest, SavedItemsKeepTheirLook)
{
    script({0.9, 0.1});
    auto original = manager().getItem("Svessel_club", "Smaterial_steel", "Sprefix_keen", "Spostfix_stun", 2, 7);
    original->level = 5;
    // Textures are resolved before saving, so that the chosen variants are there to be written.
    original->initTextures();
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("item");
    original->saveToXml(element);
    // The file holds table keys, not displayed names, so it does not depend on the language.
    EXPECT_STREQ(element.attribute("vessel").value(), "Svessel_club");
    EXPECT_STREQ(element.attribute("material").value(), "Smaterial_steel");
    EXPECT_STREQ(element.attribute("prefix").value(), "Sprefix_keen");
    EXPECT_STREQ(element.child("parts").child("postfix").attribute("chance").value(), "7");

    auto loaded = Item::createFromXml(element);
    // equals ignores the postfix, which is why its chance and value are checked separately below.
    EXPECT_TRUE(loaded->equals(*original));
    EXPECT_EQ(loaded->level, 5u);
    EXPECT_EQ(loaded->postfix->chance, 7);
    EXPECT_EQ(loaded->postfix->value, 2);
    // initTextures is not called on the loaded item: its names come from the file, and the made
    // flag keeps the look from being drawn again.
    EXPECT_EQ(loaded->textureNames, original->textureNames);
    EXPECT_TRUE(loaded->texturesMade());
    EXPECT_EQ(loaded->fullName(), original->fullName());
}

TEST_F(ItemTest, SavedNamesAreKeysIntoTheTables)
{
    // The document is returned by shared pointer because a pugixml document cannot be copied and
    // its nodes are valid only while it lives.
    auto parse = [](const char* text) {
        auto document = std::make_shared<pugi::xml_document>();
        document->load_string(text);
        return document;
    };
    // Unknown prefix and postfix are dropped; an artifact's "null" postfix comes back fixed.
    auto doc = parse(R"(<item vessel="Svessel_art_dagger1" material="Smaterial_iron" level="0" prefix="../x">)"
                     R"(<parts><postfix chance="1" value="1" name="null"/></parts><textures/><attachedItems/></item>)");
    auto dagger = Item::createFromXml(doc->first_child());
    EXPECT_FALSE(dagger->prefix);
    ASSERT_TRUE(dagger->postfix);
    // The saved chance of 1 is overruled by the artifact's fixed 15.
    EXPECT_EQ(dagger->postfix->chance, 15);
    // An empty textures element leaves the item unmade, so its textures can still be resolved.
    EXPECT_FALSE(dagger->texturesMade());

    // Vessel and material are required, so an unknown key is an error here and not dropped like a
    // prefix. A negative level is refused too, not wrapped into a huge unsigned number.
    for (const char* bad : {R"(<item vessel="assets/items/vessels.xml" material="Smaterial_iron" level="1"/>)",
             R"(<item vessel="Svessel_dagger" material="Smaterial_gold" level="1"/>)",
             R"(<item vessel="Svessel_dagger" material="Smaterial_iron" level="-3"/>)"}) {
        auto document = parse(bad);
        EXPECT_THROW(Item::createFromXml(document->first_child()), engine::Error) << bad;
    }
}
