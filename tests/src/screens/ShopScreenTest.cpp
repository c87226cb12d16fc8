/*
 * Plays the shop screen as a player would: a test fills the town's stock and the hero's bag and
 * purse, opens the screen, taps tabs, rows and buttons, then checks the models, the row lists and
 * the panel. Stock, bag and gold live in global Game objects that the screen and the test share,
 * so a test sets them before the screen opens and reads them again after a trade. Weapons are
 * matched by pointer, which lets a test follow one piece from the stock into the bag. Questions
 * must be answered in the order in which the shop raises them.
 */
#include "QuestScreensFixture.h"

#include "common/Helper.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemTypeTabs.h"
#include "objects/StatPanel.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/popup/PopupAmount.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/ShopScreen.h"

using model::items::Item;
using objects::shop::ItemPlace;

namespace {

// A stock item whose price has gone wrong: the shop must not hand it out for nothing.
class PricedItem : public Item {
public:
    // Copies a real item, so vessel, material and level stay those of an ordinary weapon and only
    // the two values differ. The copy is a new object: comparing its pointer with the original's
    // fails.
    PricedItem(const Item& item, double price) : Item(item), _price(price) {}
    double buyValue() const override { return _price; }
    double sellValue() const override { return _price; }

private:
    double _price;
};

}

// Starts from an empty stock and a bag without consumables, so the tests can expect exact row
// counts.
class ShopScreenTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        seedDraws(3);
        // Each test packs the hero's bag and the town's stock itself.
        dropConsumables();
        Game::mainModel->shopItems.clear();
    }

    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    // Hands out a shared pointer, and the tests rely on that identity: they look for the same
    // object in the stock, in the rows and in the inventory.
    static std::shared_ptr<Item> weapon(const char* vessel, const char* material)
    {
        return manager().getItem(vessel, material);
    }
    // Tests also call this just to read a price, which relies on two potions of this id being
    // worth the same.
    static std::shared_ptr<model::items::UseItem> potion() { return manager().getUseItem("Sitem_potion_health1"); }

    // Four weapons of rising value in a muddled order: a made item of level 0 is worth one
    // gold, so each is given a level and so a price of its own (10, 40, 1000 and 25000).
    void stockWeapons()
    {
        Game::mainModel->shopItems = {weapon("Svessel_scimitar", "Smaterial_iron"),
            weapon("Svessel_longSword", "Smaterial_dwarven"), weapon("Svessel_bastardSword", "Smaterial_rusty_iron"),
            weapon("Svessel_claws1", "Smaterial_steel")};
        // The level has to be set before the screen opens, because the test of the opening order
        // expects rows already sorted by these prices.
        for (const auto& item : Game::mainModel->shopItems)
            item->level = 1;
    }

    std::shared_ptr<ShopScreen> showShop() { return show<ShopScreen>(); }

    // The same lookup serves both kinds of tab: the Buy and Sell modes by their button constants,
    // the item types by plain names such as "use".
    void pressTab(const ShopScreen& shop, const std::string& name) { tap(shop.tab(name)); }
    void pressAction(const std::shared_ptr<ItemPlace>& row)
    {
        // A failed ASSERT leaves only this helper. The calling test runs on to its next line, with
        // no tap made.
        ASSERT_TRUE(row);
        tap(row->actionButton());
    }
    void tapRow(const std::shared_ptr<ItemPlace>& row)
    {
        // The middle of the row: neither its picture nor its button.
        tap(row);
    }

    // The popup manager may still hold a popup that has been closed, so one counts as shown only
    // while it has a stage. Null means that nothing is asked.
    std::shared_ptr<PopupAmount> shownAmount() const
    {
        auto popup = GameStage::popupManager->amountPopup();
        return popup && popup->stage() ? popup : nullptr;
    }

    // Searches the buy and sell lists of every type, the hidden ones too, so that a selection left
    // behind in another tab is counted as well.
    static std::vector<std::shared_ptr<ItemPlace>> selectedRows(const ShopScreen& shop)
    {
        std::vector<std::shared_ptr<ItemPlace>> out;
        for (const auto& type : objects::ItemTypeTabs::types())
            for (bool purchase : {true, false})
                for (const auto& row : shop.list(type, purchase)->itemPlaces())
                    if (row->isSelected())
                        out.push_back(row);
        return out;
    }
};

// With the four prices of stockWeapons the rows must read 25000, 1000, 40 and 10.
TEST_F(ShopScreenTest, OpensOnBuyAndWeaponsWithTheStockMostValuableFirstAndNothingSelected)
{
    stockWeapons();
    auto shop = showShop();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->isBuyMode());
    EXPECT_TRUE(shop->tab("weapon")->isHighlighted());
    EXPECT_TRUE(shop->tab(ShopScreen::BUTTON_BUY)->isHighlighted());
    EXPECT_FALSE(shop->tab(ShopScreen::BUTTON_SELL)->isHighlighted());
    EXPECT_TRUE(shop->visibleList()->visible());
    const auto& rows = shop->list("weapon", true)->itemPlaces();
    ASSERT_EQ(rows.size(), 4u);
    // Compares neighbours from the second row on and asks for a strict fall, which works because
    // no two of the prices are equal.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i - 1]->item()->item()->buyValue(), rows[i]->item()->item()->buyValue()) << i;
    EXPECT_FALSE(shop->selection());
    EXPECT_TRUE(selectedRows(*shop).empty());
    // With nothing selected there is nothing to compare, so the stats must show the neutral
    // colour.
    for (const auto& stat : StatPanel::compared())
        EXPECT_EQ(shop->panel()->value(stat.key)->color(), StatPanel::NORMAL) << stat.key;
    EXPECT_EQ(shop->panel()->value(StatPanel::GOLD)->text(), Helper::formatNumber(Game::player->gold));
}

struct AmountCase {
    const char* name;
    // Being a multiple of the price, the case keeps its meaning at another whole price: 59/30
    // still pays for one potion and not for two.
    double priceShares;  // the gold, in prices of one potion
    int offered;         // the amount popup's largest amount; 0 no popup
    int boughtAtOnce;    // potions bought without a popup
    bool refused;
};

// Joins the shop helpers with the parameter interface, so the table's cases use the same set-up as
// the plain tests.
class ShopAmountTest : public ShopScreenTest, public ::testing::WithParamInterface<AmountCase> {};

// 100, 59 and 29 gold for a potion at 30: the popup offers 1 to 3, one is bought at once,
// or the gold is short.
TEST_P(ShopAmountTest, BuyingAConsumableAsksForTheAmountOnlyWhenMoreThanOneIsAffordable)
{
    const auto& c = GetParam();
    Game::mainModel->shopItems = {potion()};
    const double price = potion()->buyValue();
    ASSERT_GT(price, 0);
    // Gold is whole, so the product is cut down: at a price of 30 the cases give about 100, 59 and
    // 29. Losing one more gold to floating point would change no case, as 99 still pays for three
    // and 58 for one.
    Game::player->gold = unsigned(std::floor(c.priceShares * price));
    const unsigned goldBefore = Game::player->gold;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    pressTab(*shop, "use");
    ASSERT_EQ(shop->list("use", true)->itemPlaces().size(), 1u);
    pressAction(shop->list("use", true)->itemPlaces()[0]);

    // Holds the outcome without a popup, one or none, and is replaced by 2 when the popup is used.
    // The checks below then serve all three cases.
    unsigned bought = c.boughtAtOnce;
    if (c.offered) {
        auto amount = shownAmount();
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->largestAmount(), unsigned(c.offered));
        // Two is neither one nor the largest amount, 3, so a popup that ignored the choice would
        // show up in the gold and in the stack.
        amount->setAmount(2);
        tap(amount->getChildByName(PopupAmount::BUTTON_YES));
        EXPECT_FALSE(shownAmount());
        bought = 2;
    } else {
        EXPECT_FALSE(shownAmount());
    }
    if (c.refused)
        EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("Smessage_not_enough_gold"));
    else
        EXPECT_FALSE(shownMessage());

    // In the popup case at a price of 30 this is 100 - 60 = 40. In the refused case nothing is
    // subtracted.
    EXPECT_EQ(Game::player->gold, goldBefore - unsigned(bought * price));
    // There is no stack at all until a potion is owned, so a null pointer is read as a count of
    // zero.
    auto stack = Game::player->inventory->findStack("Sitem_potion_health1");
    EXPECT_EQ(stack ? stack->count() : 0u, bought);
    EXPECT_EQ(shop->list("use", true)->itemPlaces().size(), 1u) << "consumables stay in stock";
    // Potions stack: two of them still make a single row in the sell list.
    EXPECT_EQ(shop->list("use", false)->itemPlaces().size(), bought ? 1u : 0u);
    EXPECT_EQ(shop->panel()->value(StatPanel::GOLD)->text(), Helper::formatNumber(Game::player->gold));
}

// The name field becomes the suffix of the test's name, so it must be unique in the table and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShopAmountTest,
    ::testing::Values(AmountCase{"ThreeAndABitAffordable", 100.0 / 30, 3, 0, false},
        AmountCase{"OneAndABitAffordable", 59.0 / 30, 0, 1, false},
        AmountCase{"JustShort", 29.0 / 30, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreenTest, BuyingTheSecondWeaponSavesAtOnceAndSelectsTheOneThatMovedUp)
{
    stockWeapons();
    Game::player->gold = 1000000;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    // A copy of the vector, not a reference: the purchase changes the list, and the old rows must
    // stay at hand until then.
    auto rows = shop->list("weapon", true)->itemPlaces();
    ASSERT_EQ(rows.size(), 4u);
    // Both items are taken before the purchase, while the indices still fit. Afterwards the piece
    // from index 2 stands at index 1.
    const auto bought = rows[1]->item()->item();
    const auto movedUp = rows[2]->item()->item();
    const unsigned goldBefore = Game::player->gold;
    const std::string saveBefore = savedGame();
    pressAction(rows[1]);
    ASSERT_TRUE(shownQuestion());
    EXPECT_EQ(shownQuestion()->textField()->text(), Utils::subtituteLocalized("Sshop_question_buy", bought->fullName()));
    answer(true);
    ASSERT_TRUE(shownQuestion()) << "the equip question";
    EXPECT_EQ(shownQuestion()->textField()->text(),
        Utils::subtituteLocalized("Sshop_question_equip", bought->fullName()));
    EXPECT_NE(savedGame(), saveBefore) << "the purchase is saved before the answer";
    // Declining leaves the weapon in the bag unequipped, on which the check of the sell list at
    // the end depends.
    answer(false);

    // The second row costs 1000, so 1000000 becomes 999000.
    EXPECT_EQ(Game::player->gold, goldBefore - unsigned(bought->buyValue()));
    EXPECT_EQ(std::count(Game::mainModel->shopItems.begin(), Game::mainModel->shopItems.end(), bought), 0);
    rows = shop->list("weapon", true)->itemPlaces();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(shop->selection(), movedUp);
    EXPECT_TRUE(rows[1]->isSelected());
    EXPECT_EQ(selectedRows(*shop).size(), 1u);
    EXPECT_TRUE(shop->isSelectionFromPurchase());
    // The bought weapon is owned and unequipped: it is offered for sale.
    bool forSale = false;
    for (const auto& row : shop->list("weapon", false)->itemPlaces())
        forSale = forSale || row->item()->item() == bought;
    EXPECT_TRUE(forSale);
}

TEST_F(ShopScreenTest, BuyingTheOnlyWeaponLeavesNothingSelectedAndYesEquipsIt)
{
    Game::mainModel->shopItems = {weapon("Svessel_longSword", "Smaterial_dwarven")};
    Game::player->gold = 1000000;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    // Keeps the item alive and identifiable after it has left the stock.
    const auto bought = Game::mainModel->shopItems[0];
    pressAction(shop->list("weapon", true)->itemPlaces()[0]);
    // Two questions come one after the other: the first yes buys the weapon, the second equips it.
    answer(true);
    answer(true);
    EXPECT_TRUE(shop->list("weapon", true)->itemPlaces().empty());
    EXPECT_FALSE(shop->selection());
    bool equipped = false;
    // Having some weapon in hand is not enough: the entry must hold the very object bought and be
    // marked as equipped.
    for (const auto& entry : Game::player->inventory->weaponItems)
        equipped = equipped || (entry->item() == bought && entry->isEquipped());
    EXPECT_TRUE(equipped);
}

TEST_F(ShopScreenTest, SellingTwoOfThreePotionsKeepsTheStackOfOneSelected)
{
    Game::mainModel->shopItems = {potion()};
    Game::player->inventory->addItems({potion(), potion(), potion()});
    const unsigned goldBefore = Game::player->gold;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    pressTab(*shop, ShopScreen::BUTTON_SELL);
    pressTab(*shop, "use");
    auto rows = shop->list("use", false)->itemPlaces();
    ASSERT_EQ(rows.size(), 1u);
    // Selects the row without starting a sale, so the test can see whether the selection outlives
    // the change of the stack.
    tapRow(rows[0]);
    const auto selected = shop->selection();
    ASSERT_TRUE(selected);
    pressAction(rows[0]);
    auto amount = shownAmount();
    ASSERT_TRUE(amount);
    // When selling, the limit is the size of the stack and not the gold: three potions, at most
    // three.
    EXPECT_EQ(amount->largestAmount(), 3u);
    amount->setAmount(2);
    tap(amount->getChildByName(PopupAmount::BUTTON_YES));

    EXPECT_EQ(Game::player->gold, goldBefore + unsigned(2 * potion()->sellValue()));
    rows = shop->list("use", false)->itemPlaces();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->item()->count(), 1u);
    EXPECT_TRUE(rows[0]->isSelected());
    // The expected item is read from the row as it is now, not from the earlier selection, so the
    // stack may be represented by another item object after the sale.
    EXPECT_EQ(shop->selection(), rows[0]->item()->item());
}

TEST_F(ShopScreenTest, AnOwnedSelectionIsNotCountedTwiceWhenTheBuyTabIsLit)
{
    // The hero carries a spare weapon, selected in the sell list; the panel is refreshed
    // while Buy is lit (a tab switch, a potion bought) and again back on Sell.
    auto spare = weapon("Svessel_longSword", "Smaterial_dwarven");
    Game::player->inventory->addItem(spare);
    Game::mainModel->shopItems = {potion()};
    Game::player->gold = 10000;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    pressTab(*shop, ShopScreen::BUTTON_SELL);
    const auto& sell = shop->list("weapon", false)->itemPlaces();
    auto row = std::find_if(sell.begin(), sell.end(), [&](const auto& r) { return r->item()->item() == spare; });
    ASSERT_NE(row, sell.end());
    tapRow(*row);
    ASSERT_EQ(shop->selection(), spare);
    EXPECT_FALSE(shop->isSelectionFromPurchase());
    // The reference figure, read while Sell is lit and the spare is known to be an owned item. The
    // same figure must come back at the end.
    const std::string comparedWhileSelling = shop->panel()->value("strength")->text();

    // Goes through Buy and another type and ends on the starting pair, Sell and weapons, so that
    // any difference comes from the refreshes on the way.
    pressTab(*shop, ShopScreen::BUTTON_BUY);
    pressTab(*shop, "use");
    pressTab(*shop, "weapon");
    pressTab(*shop, ShopScreen::BUTTON_SELL);
    ASSERT_EQ(shop->selection(), spare);

    const auto& inventory = *Game::player->inventory;
    // The flag is the only difference between the two calls. If both gave the same strength, the
    // comparison below could not reveal a double count.
    const auto owned = inventory.getTotalAddedStatsWithItem(*spare, false);
    const auto twice = inventory.getTotalAddedStatsWithItem(*spare, true);
    ASSERT_NE(owned.at("strength"), twice.at("strength")) << "the fixture must tell the two apart";
    EXPECT_FALSE(shop->isSelectionFromPurchase());
    EXPECT_EQ(shop->panel()->value("strength")->text(), comparedWhileSelling) << "the spare is counted once";
}

TEST_F(ShopScreenTest, APriceOfZeroOrLessIsRefusedAndTakesNoGold)
{
    // Zero and a negative price are tried in turn. The refusal has to come before the question,
    // and the gold must not grow by 5 either.
    for (double price : {0.0, -5.0}) {
        SCOPED_TRACE(price);
        auto base = weapon("Svessel_scimitar", "Smaterial_iron");
        Game::mainModel->shopItems = {std::make_shared<PricedItem>(*base, price)};
        Game::player->gold = 500;
        auto shop = showShop();
        ASSERT_TRUE(shop);
        pressAction(shop->list("weapon", true)->itemPlaces()[0]);
        EXPECT_FALSE(shownQuestion());
        EXPECT_EQ(Game::player->gold, 500u);
        EXPECT_EQ(Game::mainModel->shopItems.size(), 1u);
        // Leaves the shop so that the second pass opens it anew with the other price, and waits
        // until the switch has ended.
        GameStage::screenManager->activateScreen<QuestsScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(ShopScreenTest, ConsumablesBoughtAreSavedAtOnceAndAgainOnLeaving)
{
    Game::mainModel->shopItems = {potion()};
    // Exactly the price of one potion: that is enough to buy it, and too little for the amount
    // popup to appear.
    Game::player->gold = unsigned(potion()->buyValue());
    auto shop = showShop();
    ASSERT_TRUE(shop);
    pressTab(*shop, "use");
    pressAction(shop->list("use", true)->itemPlaces()[0]);
    EXPECT_NE(savedGame().find("Sitem_potion_health1"), std::string::npos) << "saved at once, before leaving";
    tap(shop->getChildByName(ShopScreen::BUTTON_BACK));
    // Leaving takes time, so the save is read again only when the switch is over.
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    EXPECT_NE(savedGame().find("Sitem_potion_health1"), std::string::npos);
}
