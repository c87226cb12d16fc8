/*
 * Checks the prices, texts and picture of usable items fetched from the manager by key. Prices can
 * depend on the current hero's level and texts on the current language, both global, so the tests
 * set them before reading. An item with an unknown kind is built by hand to reach the error path.
 */
#include "src/model/items/ItemsFixture.h"

using model::items::Item;

class UseItemTest : public ItemsFixture {};

TEST_F(UseItemTest, PricesAndSaleValues)
{
    struct Case {
        const char* name;
        unsigned heroLevel;
        double price, sells;
    };
    // The nail and the strength elixir fit 65% rounded down: 10 gives 6 and 50 gives 32. At a
    // price of 200 that would be 130, but the sale stops at 100. Health potions have sale values
    // of their own.
    const Case cases[] = {
        {"Sitem_potion_health1", 1, 50, 5},
        {"Sitem_potion_health3", 1, 7000, 50},
        {"Sitem_potion_health4", 1, 105000, 200},
        {"Sitem_potion_health5", 1, 520000, 500},
        {"Sitem_nail", 1, 10, 6},
        {"Sitem_apple", 1, 1, 1},
        {"Selixir_strength", 1, 50, 32},
        {"Selixir_strength", 2, 200, 100},
        {"Sitem_scroll_aciddice_name", 3, 990, 100},
        {"Sitem_scroll_icedice3", 2, 440, 100},
        {"Sitem_scroll_icedice6", 4, 855, 100},  // round(323 x 1.1) + 500
        {"Sitem_scroll_stun3", 4, 1146, 100},    // round(323 x 2) + 500
        {"Sitem_scroll_stun1", 1, 505, 100},     // round(10 x 0.5) + 500
    };
    for (const Case& c : cases) {
        // Must precede the price calls: the same elixir costs 50 at level 1 and 200 at level 2.
        setHeroLevel(c.heroLevel);
        const auto item = manager().getUseItem(c.name);
        ASSERT_TRUE(item) << c.name;
        EXPECT_DOUBLE_EQ(item->fullGoldValue(), c.price) << c.name << " at level " << c.heroLevel;
        EXPECT_DOUBLE_EQ(item->buyValue(), c.price) << c.name;
        EXPECT_DOUBLE_EQ(item->sellValue(), c.sells) << c.name << " at level " << c.heroLevel;
    }
}

TEST_F(UseItemTest, PricesStopAtTheLargestAmount)
{
    // A level this high drives the computed price past the limit, so the limit itself is returned.
    setHeroLevel(100000);
    EXPECT_DOUBLE_EQ(manager().getUseItem("Selixir_hp")->fullGoldValue(), Item::maxGold);
}

TEST_F(UseItemTest, UnknownKindHasNoPrice)
{
    model::items::UseItem odd;
    odd.setType("Teleport");
    // The effect kind set above is separate from the item's general type, which stays "use".
    EXPECT_EQ(odd.type(), "use");
    // Caught by hand so that the message can be compared; reaching the line after the call is a
    // failure.
    try {
        odd.fullGoldValue();
        ADD_FAILURE();
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Unknown effect type: Teleport");
    }
    EXPECT_THROW(odd.sellValue(), engine::Error);
}

TEST_F(UseItemTest, TextsFollowTheCurrentLanguage)
{
    const auto potion = manager().getUseItem("Sitem_potion_health2");
    EXPECT_EQ(potion->fullName(), "Healing potion");
    EXPECT_EQ(potion->description(), "Restores 150 health.");
    const auto apple = manager().getUseItem("Sitem_apple");
    EXPECT_EQ(apple->fullDescription(), "A crisp apple. Restores 4% of your maximum health.");

    // The junk message is looked up when shown, not when the file was read.
    const auto nail = manager().getUseItem("Sitem_nail");
    EXPECT_EQ(nail->text(), "You turn the nail over in your hand. It is still just a nail.");
    setLocale("ru-RU");
    EXPECT_EQ(nail->text(), "Вы вертите гвоздь в руке. Это всё ещё просто гвоздь.");
    EXPECT_EQ(potion->fullName(), "Зелье лечения");
    EXPECT_EQ(potion->description(), "Восстанавливает здоровье: 150.");
    // An item without a message gives an empty text.
    EXPECT_EQ(apple->text(), "");
}

TEST_F(UseItemTest, PictureIsItsOneTexture)
{
    const auto scroll = manager().getUseItem("Sitem_scroll_icedice4");
    scroll->initTextures();
    // The list used by layered items stays empty even after initTextures.
    EXPECT_TRUE(scroll->textureNames.empty());
    EXPECT_EQ(scroll->textureName(), "consumables/scroll_ice_dice4");
    EXPECT_EQ(scroll->equipType(), "");
}
