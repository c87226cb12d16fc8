// The shop's trade as the player sees it: the price on each row, selling equipment and a
// lone potion, which list and tabs are showing, the panel's comparison and the magic line.
// Every item here carries a level, so its buy and sell prices differ and a list of them
// has only one order that is most valuable first.
#include "QuestScreensFixture.h"

#include "common/Helper.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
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

#include <algorithm>
#include <cmath>

using model::items::Item;
using objects::shop::ItemPlace;

namespace {

// Each test begins with a hero who owns just what he wears, an empty stock and 100 gold. What a
// test adds is therefore all that the shop can trade, apart from the worn pieces.
class ShopTradeTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        seedDraws(5);
        // The hero keeps only what he wears; the town's stock is each test's own.
        auto& inventory = *Game::player->inventory;
        // Walks over a copy, because removeItem changes allItems and would upset a loop over the
        // vector itself.
        for (const auto& entry : std::vector(inventory.allItems))
            if (!entry->isEquipped())
                inventory.removeItem(entry->item());
        Game::mainModel->shopItems.clear();
        Game::player->gold = 100;
    }

    // An item of exact parts at level 1: worth ten times its material's value squared.
    static std::shared_ptr<Item> priced(const char* vessel, const char* material, const char* postfix = "")
    {
        auto item = Game::itemComponentsManager->getItem(vessel, material, "", postfix, 5, 10);
        // The level must be set before the item is priced or shown. By the values the tests depend
        // on, the materials rank rusty iron, iron, steel, dwarven from cheap to dear.
        item->level = 1;
        return item;
    }
    static std::shared_ptr<model::items::UseItem> potion()
    {
        return Game::itemComponentsManager->getUseItem("Sitem_potion_health1");
    }

    std::shared_ptr<ShopScreen> showShop() { return show<ShopScreen>(); }

    // Finds the row holding this very object, so two pieces of the same parts are not confused.
    // Null means that the list does not offer it, and several tests use that as proof of absence.
    static std::shared_ptr<ItemPlace> rowOf(const ShopScreen& shop, const std::string& type, bool purchase,
        const std::shared_ptr<Item>& item)
    {
        for (const auto& row : shop.list(type, purchase)->itemPlaces())
            if (row->item()->item() == item)
                return row;
        return nullptr;
    }
    // Keeps the order of the rows, so comparing the result with a vector checks content and
    // sorting in one step.
    static std::vector<std::shared_ptr<Item>> itemsOf(const ShopScreen& shop, const std::string& type, bool purchase)
    {
        std::vector<std::shared_ptr<Item>> out;
        for (const auto& row : shop.list(type, purchase)->itemPlaces())
            out.push_back(row->item()->item());
        return out;
    }
    static std::size_t selectedCount(const ShopScreen& shop)
    {
        std::size_t n = 0;
        for (const auto& type : objects::ItemTypeTabs::types())
            for (bool purchase : {true, false})
                for (const auto& row : shop.list(type, purchase)->itemPlaces())
                    n += row->isSelected() ? 1 : 0;
        return n;
    }
    // Looks through the whole inventory by pointer, worn and unworn pieces alike.
    bool owns(const std::shared_ptr<Item>& item) const
    {
        const auto& all = Game::player->inventory->allItems;
        return std::any_of(all.begin(), all.end(), [&](const auto& entry) { return entry->item() == item; });
    }
    // Rounds to the nearest whole number, halves away from zero, so 12.5 becomes "13". Sums of
    // doubles can then be compared with the panel's texts.
    static std::string whole(double value) { return std::to_string(std::llround(value)); }
    // A popup that is held by the manager but off the stage counts as not shown.
    std::shared_ptr<PopupAmount> shownAmount() const
    {
        auto popup = GameStage::popupManager->amountPopup();
        return popup && popup->stage() ? popup : nullptr;
    }
};

struct SaleCase {
    const char* type;
    const char* vessel;
    // The answer given to the sale question; false checks that declining leaves gold, bag, stock
    // and selection as they were.
    bool yes;
};

class ShopEquipmentSaleTest : public ShopTradeTest, public ::testing::WithParamInterface<SaleCase> {};

// The town stocks a cheaper and a dearer piece of the same type: the one sold back joins
// the stock between them, at its buy price.
TEST_P(ShopEquipmentSaleTest, SellingMovesThePieceFromTheBagIntoTheStockAtItsBuyPrice)
{
    const auto& c = GetParam();
    // All three share the vessel and differ in material alone, so their prices rank cheap, sold,
    // dear and they fall under the same type tab.
    const auto cheap = priced(c.vessel, "Smaterial_rusty_iron");
    const auto dear = priced(c.vessel, "Smaterial_dwarven");
    const auto sold = priced(c.vessel, "Smaterial_steel");
    // The dear piece comes first here, and the sold one must later appear between the two.
    Game::mainModel->shopItems = {dear, cheap};
    Game::player->inventory->addItem(sold);
    // The two values must differ, or the checks below could not tell whether gold and price text
    // each use the right one.
    ASSERT_LT(sold->sellValue(), sold->buyValue());
    const unsigned goldBefore = Game::player->gold;

    auto shop = showShop();
    ASSERT_TRUE(shop);
    tap(shop->tab(ShopScreen::BUTTON_SELL));
    tap(shop->tab(c.type));
    ASSERT_TRUE(shop->list(c.type, false)->visible());
    auto row = rowOf(*shop, c.type, false, sold);
    ASSERT_TRUE(row);
    // Selects the row before its button is pressed, so the no branch can check that the selection
    // survives.
    tap(row);
    ASSERT_EQ(shop->selection(), sold);
    tap(row->actionButton());
    ASSERT_TRUE(shownQuestion());
    EXPECT_EQ(shownQuestion()->textField()->text(), Utils::subtituteLocalized("Sshop_question_sell", sold->fullName()));
    // Equipment is sold piece by piece: a question is raised, but no amount is asked.
    EXPECT_FALSE(shownAmount());
    answer(c.yes);
    EXPECT_FALSE(shownMessage());

    if (!c.yes) {
        EXPECT_EQ(Game::player->gold, goldBefore);
        EXPECT_TRUE(owns(sold));
        EXPECT_TRUE(rowOf(*shop, c.type, false, sold));
        EXPECT_EQ(Game::mainModel->shopItems.size(), 2u);
        EXPECT_EQ(shop->selection(), sold) << "a no changes nothing";
        return;
    }
    EXPECT_EQ(Game::player->gold, goldBefore + unsigned(sold->sellValue()));
    EXPECT_FALSE(owns(sold));
    EXPECT_FALSE(rowOf(*shop, c.type, false, sold)) << "gone from the sell list";
    // The expected order is by falling price, which shows that the piece is sorted in and not
    // simply appended.
    EXPECT_EQ(itemsOf(*shop, c.type, true), (std::vector<std::shared_ptr<Item>>{dear, sold, cheap}));
    // Exactly one entry: the piece is neither missing from the stock nor entered twice.
    EXPECT_EQ(std::count(Game::mainModel->shopItems.begin(), Game::mainModel->shopItems.end(), sold), 1);
    auto offered = rowOf(*shop, c.type, true, sold);
    ASSERT_TRUE(offered);
    // The hero was paid the sell value, but the row asks the buy value.
    EXPECT_EQ(offered->priceText()->text(), Helper::formatNumber(sold->buyValue()));
    // Unlike a purchase from a longer list, this sale passes the selection on to no other row, in
    // the stock or in the bag.
    EXPECT_FALSE(shop->selection());
    EXPECT_EQ(selectedCount(*shop), 0u);
    EXPECT_EQ(shop->panel()->value(StatPanel::GOLD)->text(), Helper::formatNumber(Game::player->gold));
}

// Type and answer together form the test's name, as in weaponSold and weaponKept. A further row
// with the same pair would clash, even with another vessel.
INSTANTIATE_TEST_SUITE_P(Table, ShopEquipmentSaleTest,
    ::testing::Values(SaleCase{"weapon", "Svessel_scimitar", true}, SaleCase{"shield", "Svessel_shield_buckler", true},
        SaleCase{"armor", "Svessel_armor", true}, SaleCase{"weapon", "Svessel_longSword", false}),
    [](const auto& info) { return std::string(info.param.type) + (info.param.yes ? "Sold" : "Kept"); });

TEST_F(ShopTradeTest, ALonePotionIsSoldAtOnceWithNoAmountToChoose)
{
    // SetUp has emptied the bag, so this potion is a stack of one and there is no amount to choose
    // between.
    Game::player->inventory->addItem(potion());
    const unsigned goldBefore = Game::player->gold;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    tap(shop->tab(ShopScreen::BUTTON_SELL));
    tap(shop->tab("use"));
    const auto& rows = shop->list("use", false)->itemPlaces();
    ASSERT_EQ(rows.size(), 1u);
    // The text object itself is missing for a single potion, not merely hidden, so the pointer is
    // tested.
    EXPECT_FALSE(rows[0]->countText()) << "a single potion shows no count";
    tap(rows[0]->actionButton());
    EXPECT_FALSE(shownAmount());
    EXPECT_FALSE(shownQuestion());
    EXPECT_FALSE(shownMessage());
    EXPECT_EQ(Game::player->gold, goldBefore + unsigned(potion()->sellValue()));
    // Selling the last potion removes the stack altogether instead of leaving one with a count of
    // zero.
    EXPECT_FALSE(Game::player->inventory->findStack("Sitem_potion_health1"));
    EXPECT_TRUE(shop->list("use", false)->itemPlaces().empty());
    EXPECT_TRUE(Game::mainModel->shopItems.empty()) << "sold potions do not join the stock";
}

TEST_F(ShopTradeTest, ACountShowsOnAStackOfTwoAndMoreOnly)
{
    for (unsigned count : {2u, 3u}) {
        SCOPED_TRACE(count);
        auto& inventory = *Game::player->inventory;
        // Tops the stack up to the wanted size instead of filling it from nothing: the first pass
        // adds two potions, the second finds those and adds one.
        while (!inventory.findStack("Sitem_potion_health1") || inventory.findStack("Sitem_potion_health1")->count() < count)
            inventory.addItem(potion());
        auto shop = showShop();
        ASSERT_TRUE(shop);
        // Read without pressing Sell or the type tab, as the rows exist while their list is
        // hidden.
        const auto& rows = shop->list("use", false)->itemPlaces();
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_TRUE(rows[0]->countText());
        EXPECT_EQ(rows[0]->countText()->text(), std::to_string(count));
        // Ends this visit, so the next pass opens the shop with the larger stack.
        GameStage::screenManager->activateScreen<QuestsScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(ShopTradeTest, EachRowShowsItsOwnPriceBuyingAndSelling)
{
    // Given out of order (iron, steel, rusty iron), so the falling prices checked below must come
    // from the shop's own sorting.
    const auto stock = {priced("Svessel_scimitar", "Smaterial_iron"), priced("Svessel_claws1", "Smaterial_steel"),
        priced("Svessel_longSword", "Smaterial_rusty_iron")};
    Game::mainModel->shopItems = stock;
    const auto owned = priced("Svessel_bastardSword", "Smaterial_dwarven");
    Game::player->inventory->addItem(owned);
    auto shop = showShop();
    ASSERT_TRUE(shop);

    const auto& rows = shop->list("weapon", true)->itemPlaces();
    ASSERT_EQ(rows.size(), 3u);
    // Every price is compared with the value of the item in the same row, so texts swapped between
    // rows would be noticed.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& item = *rows[i]->item()->item();
        SCOPED_TRACE(item.fullName());
        EXPECT_NE(item.buyValue(), item.sellValue()) << "the fixture must tell the two apart";
        EXPECT_EQ(rows[i]->priceText()->text(), Helper::formatNumber(item.buyValue()));
        // Found by name and cast to a text field; a missing child or one of another class gives
        // null and stops the test at the next line.
        auto label = std::dynamic_pointer_cast<engine::display::TextField>(rows[i]->getChildByName("priceLabel"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), Utils::getLocalizedString("Sshop_purchase_price"));
        // The first row has none above it to compare with.
        if (i > 0)
            EXPECT_GT(rows[i - 1]->item()->item()->buyValue(), item.buyValue()) << "most valuable first";
    }
    // Checks the sell row while Buy is still lit: its price and label depend on the list it
    // belongs to, not on the open tab.
    auto sell = rowOf(*shop, "weapon", false, owned);
    ASSERT_TRUE(sell);
    EXPECT_EQ(sell->priceText()->text(), Helper::formatNumber(owned->sellValue()));
    auto label = std::dynamic_pointer_cast<engine::display::TextField>(sell->getChildByName("priceLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), Utils::getLocalizedString("Sshop_sell_price"));
}

TEST_F(ShopTradeTest, OneModeTabAndOneTypeTabAreLitAndOnlyTheirListShows)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    // The shop opens on Buy, so beginning with Sell makes both passes a real change of mode.
    for (const char* mode : {ShopScreen::BUTTON_SELL, ShopScreen::BUTTON_BUY}) {
        tap(shop->tab(mode));
        // Made into a string so that the texts are compared and not the addresses of two character
        // arrays.
        const bool buy = std::string(mode) == ShopScreen::BUTTON_BUY;
        // Begins with shield and ends with weapon, so each tap opens another type than the one
        // before, also when the second mode starts.
        for (const char* type : {"shield", "use", "armor", "weapon"}) {
            SCOPED_TRACE(std::string(mode) + " " + type);
            tap(shop->tab(type));
            EXPECT_EQ(shop->isBuyMode(), buy);
            EXPECT_EQ(shop->currentType(), type);
            EXPECT_EQ(shop->tab(ShopScreen::BUTTON_BUY)->isHighlighted(), buy);
            EXPECT_EQ(shop->tab(ShopScreen::BUTTON_SELL)->isHighlighted(), !buy);
            // Looks at every type's tab and both of its lists after each tap. With Sell and "use"
            // open, for example, the sell list of "use" must be the only visible one of them all.
            for (const auto& other : objects::ItemTypeTabs::types()) {
                EXPECT_EQ(shop->tab(other)->isHighlighted(), other == type) << other;
                EXPECT_EQ(shop->list(other, true)->visible(), buy && other == type) << other;
                EXPECT_EQ(shop->list(other, false)->visible(), !buy && other == type) << other;
            }
        }
    }
}

// A dearer sword than the one worn shows better figures, a cheaper one worse, each with
// its arrow; the other stats stay as they are.
TEST_F(ShopTradeTest, ThePanelComparesTheSelectedStockItemWithWhatIsWorn)
{
    // Strength and defence of their own, so one line cannot pass for the other.
    Game::player->hero()->strength = 7;
    Game::player->hero()->defense = 3;
    const auto worn = priced("Svessel_scimitar", "Smaterial_iron");
    // Must be in the bag before it can be equipped, and worn before the screen opens, so the first
    // figures already include it.
    Game::player->inventory->addItem(worn);
    Game::player->inventory->equipItem(worn);
    const auto better = priced("Svessel_longSword", "Smaterial_steel");
    const auto worse = priced("Svessel_claws1", "Smaterial_rusty_iron");
    Game::mainModel->shopItems = {better, worse};
    auto shop = showShop();
    ASSERT_TRUE(shop);
    auto& panel = *shop->panel();
    const auto& hero = *Game::player->hero();
    // The effects map may have no entry for strength; that counts as zero, and at() would throw
    // without the check.
    const double own = hero.strength + (hero.effectsStats.count("strength") ? hero.effectsStats.at("strength") : 0);
    // The sum over everything worn, not just the weapon, so the worn sword's own share is taken
    // out again below.
    const double wornTotal = Game::player->inventory->getTotalAddedStats().at("strength");
    const std::string before = panel.value("strength")->text();
    EXPECT_EQ(before, whole(own + wornTotal));
    const std::string defenseBefore = panel.value("defense")->text();
    // The [] gives zero when nothing worn adds defence, whereas at() would throw.
    EXPECT_EQ(defenseBefore, whole(hero.defense + Game::player->inventory->getTotalAddedStats()["defense"]));
    EXPECT_EQ(panel.value(StatPanel::MAGIC_DIE)->text(), std::to_string(hero.diceMagic));
    EXPECT_EQ(panel.value(StatPanel::WALK_DIE)->text(), "6") << "the walk die has six faces";

    struct Case {
        std::shared_ptr<Item> item;
        uint32_t colour;
        bool up;
    };
    // The worse piece is tapped while the better one is still selected, so the second pass also
    // shows the selection moving straight from row to row. As an example with invented figures:
    // own 7, worn total 4 of which the sword gives 4, and a new sword of 10 make 7 + 4 - 4 + 10 =
    // 17.
    for (const Case& c : {Case{better, StatPanel::BETTER, true}, Case{worse, StatPanel::WORSE, false}}) {
        SCOPED_TRACE(c.item->fullName());
        tap(rowOf(*shop, "weapon", true, c.item));
        ASSERT_EQ(shop->selection(), c.item);
        // Goes through all rows, so a highlight left on the row selected before would fail the
        // check.
        for (const auto& row : shop->list("weapon", true)->itemPlaces())
            EXPECT_EQ(row->highlight()->visible(), row->item()->item() == c.item) << "only the selected row is lit";
        // The new sword takes the worn one's hand.
        EXPECT_EQ(panel.value("strength")->text(),
            whole(own + wornTotal - worn->addedStats.at("strength") + c.item->addedStats.at("strength")));
        EXPECT_EQ(panel.value("defense")->text(), defenseBefore);
        EXPECT_EQ(panel.value("strength")->color(), c.colour);
        auto shown = panel.arrow("strength", c.up);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->visible());
        // The opposite arrow may be absent or hidden; both are accepted.
        if (auto hidden = panel.arrow("strength", !c.up))
            EXPECT_FALSE(hidden->visible());
        // Colours alone are checked here. A swap of weapons must leave these stats neutral even
        // while strength is marked.
        for (const char* other : {"maxHealth", "defense", "diceMelee"})
            EXPECT_EQ(panel.value(other)->color(), StatPanel::NORMAL) << other;
    }
    // The loop ended with the worse piece selected, so this tap hits the selected row again. The
    // panel must then fall back to the figures read before the first tap.
    tap(rowOf(*shop, "weapon", true, worse));
    EXPECT_FALSE(shop->selection()) << "a second tap deselects";
    EXPECT_EQ(panel.value("strength")->text(), before);
    EXPECT_EQ(panel.value("strength")->color(), StatPanel::NORMAL);
}

TEST_F(ShopTradeTest, AWornMagicWeaponShowsTheMagicLineOnlyUnderTheWeaponsTab)
{
    const auto magic = priced("Svessel_scimitar", "Smaterial_iron", "Spostfix_stun");
    ASSERT_TRUE(magic->isMagic());
    Game::player->inventory->addItem(magic);
    // The line depends on the weapon in the hand; none of the stock here is made with a postfix.
    Game::player->inventory->equipItem(magic);
    // One piece for each type visited, so every tab has a row to tap.
    Game::mainModel->shopItems = {priced("Svessel_claws1", "Smaterial_steel"),
        priced("Svessel_shield_buckler", "Smaterial_steel"), potion()};
    auto shop = showShop();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->magicLine()->visible()) << "refreshed on entry under Weapons";

    struct Case {
        const char* type;
        bool shown;
    };
    for (const Case& c : {Case{"use", false}, Case{"shield", false}, Case{"weapon", true}}) {
        SCOPED_TRACE(c.type);
        tap(shop->tab(c.type));
        const auto& rows = shop->list(c.type, true)->itemPlaces();
        ASSERT_FALSE(rows.empty());
        // A tap refreshes the panel by selecting the row, and that must not bring the line back
        // under another type. Under weapons the row tapped is a plain piece, and the line still
        // shows.
        tap(rows[0]);
        EXPECT_EQ(shop->magicLine()->visible(), c.shown);
    }
}

TEST_F(ShopTradeTest, TheBackButtonLeadsToTheTown)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    tap(shop->getChildByName(ShopScreen::BUTTON_BACK));
    // The active screen is asked for only after the switch has ended.
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    // The cast gives null for any other class of screen, so this checks the kind of screen and not
    // just that the shop was left.
    EXPECT_TRUE(std::dynamic_pointer_cast<questtest::TownScreen>(GameStage::screenManager->activeScreen()));
}

TEST_F(ShopTradeTest, ShortOfGoldThePurchaseIsRefusedWithTheMessageAndNothingMoves)
{
    const auto sword = priced("Svessel_claws1", "Smaterial_steel");
    Game::mainModel->shopItems = {sword};
    // The closest possible miss: at a price of 1000 the hero has 999.
    Game::player->gold = unsigned(sword->buyValue()) - 1;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    tap(rowOf(*shop, "weapon", true, sword)->actionButton());
    // The question is asked although the gold is short, and the refusal follows the yes. A price
    // of zero or less, in contrast, is refused before any question.
    answer(true);
    EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("Smessage_not_enough_gold"));
    EXPECT_FALSE(shownQuestion()) << "no equip question after a refusal";
    EXPECT_EQ(Game::player->gold, unsigned(sword->buyValue()) - 1);
    EXPECT_FALSE(owns(sword));
    // Compares pointers, so the stock must still hold the same sword and not a copy of it.
    EXPECT_EQ(Game::mainModel->shopItems, std::vector<std::shared_ptr<Item>>{sword});
    EXPECT_TRUE(rowOf(*shop, "weapon", true, sword));
}

// The last and cheapest row bought: the row now last takes the selection.
TEST_F(ShopTradeTest, BuyingTheLastRowSelectsTheNewLastRow)
{
    // Three different materials give three different prices, so the row order is settled and the
    // cheap piece is last.
    const auto dear = priced("Svessel_claws1", "Smaterial_dwarven");
    const auto middle = priced("Svessel_longSword", "Smaterial_steel");
    const auto cheap = priced("Svessel_scimitar", "Smaterial_rusty_iron");
    Game::mainModel->shopItems = {cheap, dear, middle};
    Game::player->gold = 1000000;
    auto shop = showShop();
    ASSERT_TRUE(shop);
    // Confirms the starting order, without which the index of the bought row would mean nothing.
    ASSERT_EQ(itemsOf(*shop, "weapon", true), (std::vector<std::shared_ptr<Item>>{dear, middle, cheap}));
    tap(rowOf(*shop, "weapon", true, cheap)->actionButton());
    answer(true);
    // Declines to equip, so the purchase alone decides what is selected.
    answer(false);
    EXPECT_TRUE(owns(cheap));
    EXPECT_EQ(itemsOf(*shop, "weapon", true), (std::vector<std::shared_ptr<Item>>{dear, middle}));
    // The bought row had index 2, and the shortened list ends at index 1, so the selection steps
    // back to the middle piece. When a later row exists, that one moves up and is selected
    // instead.
    EXPECT_EQ(shop->selection(), middle);
    EXPECT_TRUE(rowOf(*shop, "weapon", true, middle)->isSelected());
    EXPECT_EQ(selectedCount(*shop), 1u);
}

TEST_F(ShopTradeTest, ARowNamesTheQualityOfAMagicPieceOnly)
{
    const auto plain = priced("Svessel_scimitar", "Smaterial_iron");
    // The postfix alone makes the difference; both pieces are of iron.
    const auto magic = priced("Svessel_longSword", "Smaterial_iron", "Spostfix_heal");
    Game::mainModel->shopItems = {plain, magic};
    auto shop = showShop();
    ASSERT_TRUE(shop);
    auto magicRow = rowOf(*shop, "weapon", true, magic);
    ASSERT_TRUE(magicRow);
    EXPECT_TRUE(magicRow->qualityText()->visible());
    EXPECT_EQ(magicRow->qualityText()->text(), Utils::getLocalizedString("Sitem_magic"));
    // The plain row has the text object too, but hidden, so visibility is checked here and not a
    // null pointer.
    EXPECT_FALSE(rowOf(*shop, "weapon", true, plain)->qualityText()->visible());
    // The bonus text must be the item's own main parameter, unchanged.
    EXPECT_EQ(magicRow->bonusText()->text(), magic->mainParam());
}

}
