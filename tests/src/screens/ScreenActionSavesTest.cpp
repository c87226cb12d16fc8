// What the player does in the shop, the inventory and the teleport is on disk the
// moment its result is shown, before the screen is left: a program killed there wakes
// with it. Each case reads the save file back while the screen is still up and finds
// the whole state the model holds.
#include "TeleportFixture.h"

#include "engine/core/Random.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/inventory/ItemsContainer.h"
#include "objects/popup/PopupAmount.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/InventoryScreen.h"
#include "screens/ShopScreen.h"

#include <functional>

using model::items::Item;

// Starts each test with an empty town stock and a save on disk. The helpers are public, and
// answer() is made public again, because the case tables hold lambdas that call them through a
// reference to this class; from the test classes derived from it, protected members could not be
// reached that way.
class ScreenActionSaves : public TeleportFixture {
public:
    void SetUp() override
    {
        TeleportFixture::SetUp();
        seedDraws(11);
        dropConsumables();
        Game::mainModel->shopItems.clear();
        // Where the screens' back buttons lead.
        switchTo<MapScreen>();
        // Makes sure a save file exists before a test acts, since savedGame() gives an empty text
        // without one.
        Game::saveData->save();
    }

    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    static std::shared_ptr<Item> sword() { return manager().getItem("Svessel_longSword", "Smaterial_dwarven"); }
    static std::shared_ptr<model::items::UseItem> use(const char* name) { return manager().getUseItem(name); }

    // The file on disk holds exactly what the model would write now.
    void expectOnDisk(const std::string& what)
    {
        // Compares whole documents and not single fields, so a change that reached the model but
        // not the file fails whichever field it is in. The model's side is built at the moment of
        // the call, so call this before anything else alters the model.
        const std::string onDisk = savedGame();
        EXPECT_FALSE(onDisk.empty()) << what;
        EXPECT_EQ(onDisk, Game::saveData->buildDocument()) << what << ": not on disk before the screen is left";
    }

    using QuestScreensFixture::answer;
    void answerAmount(unsigned amount)
    {
        auto popup = GameStage::popupManager->amountPopup();
        // The manager can hold a popup that is not on show, so being on the stage is what counts
        // as open.
        ASSERT_TRUE(popup && popup->stage()) << "no amount popup";
        popup->setAmount(amount);
        tap(popup->getChildByName(PopupAmount::BUTTON_YES));
    }

    // Called after the disk check, so that anything written on the way out comes too late to make
    // it pass. Waiting for the switch lets the next case open its screen from a settled state.
    void leave()
    {
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
};

TEST_F(ScreenActionSaves, EachPurchaseSaleAndEquipAnswerInTheShop)
{
    struct Case {
        const char* name;
        std::function<void()> stock;  // the town's stock and the hero's bag
        bool sellMode;
        const char* tab;
        std::function<void(ScreenActionSaves&)> act;  // after the first row's action button
    };
    const auto potion = use("Sitem_potion_health1");
    const Case cases[] = {
        {"one potion, bought at once", [&] {
             Game::mainModel->shopItems = {potion};
             // Gold for exactly one potion: the purchase is expected to go through with no amount
             // popup. The next case holds five times the price and has to choose an amount, of
             // which it takes three.
             Game::player->gold = unsigned(potion->buyValue());
         }, false, "use", [](ScreenActionSaves&) {}},
        {"three potions through the amount", [&] {
             Game::mainModel->shopItems = {potion};
             Game::player->gold = unsigned(potion->buyValue()) * 5;
         }, false, "use", [](ScreenActionSaves& t) { t.answerAmount(3); }},
        {"one potion sold", [&] {
             Game::mainModel->shopItems = {potion};
             Game::player->inventory->addItem(potion);
         }, true, "use", [](ScreenActionSaves&) {}},
        {"two of three potions sold", [&] {
             // A single potion is sold at once, while three of them bring up the amount popup.
             Game::player->inventory->addItems({potion, potion, potion});
         }, true, "use", [](ScreenActionSaves& t) { t.answerAmount(2); }},
        {"a sword sold", [&] {
             Game::player->inventory->addItem(sword());
         }, true, "weapon", [](ScreenActionSaves& t) { t.answer(true); }},
        {"a sword bought and worn", [&] {
             Game::mainModel->shopItems = {sword()};
             Game::player->gold = 1000000;
         }, false, "weapon", [](ScreenActionSaves& t) {
             // Two questions follow each other: the first confirms the purchase, the second asks
             // whether to wear the sword.
             t.answer(true);
             t.answer(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bag and gold are reset before stock() runs, because stock() may set the gold itself. The
        // selling cases keep the 100.
        Game::player->inventory->create();
        Game::player->gold = 100;
        c.stock();
        // The prepared state is saved before the shop opens, so a later difference from it comes
        // from the visit and not from the stocking.
        Game::saveData->save();
        const std::string before = savedGame();
        auto shop = show<ShopScreen>();
        ASSERT_TRUE(shop);
        if (c.sellMode)
            tap(shop->getChildByName(ShopScreen::BUTTON_SELL));
        tap(shop->tab(c.tab));
        // The second argument picks the side: true for the town's goods, false for the hero's.
        const auto& rows = shop->list(c.tab, !c.sellMode)->itemPlaces();
        ASSERT_FALSE(rows.empty());
        tap(rows.front()->actionButton());
        c.act(*this);
        EXPECT_FALSE(shownQuestion()) << "every question answered";
        // Without this the disk check could pass on a tap that did nothing, since an untouched
        // model still equals the save made above.
        EXPECT_NE(Game::saveData->buildDocument(), before) << "the action changed nothing";
        expectOnDisk(c.name);
        leave();
    }
}

TEST_F(ScreenActionSaves, EquipAnswerNoKeepsThePurchaseOnDisk)
{
    Game::mainModel->shopItems = {sword()};
    Game::player->gold = 1000000;
    auto shop = show<ShopScreen>();
    ASSERT_TRUE(shop);
    // No tab is tapped first, so this relies on the shop opening with the weapons in view.
    tap(shop->list("weapon", true)->itemPlaces().front()->actionButton());
    answer(true);
    // Checked between the two answers: the purchase must be written when it is made, not when the
    // equip question is closed.
    expectOnDisk("bought, the equip question open");
    answer(false);
    expectOnDisk("bought, not worn");
}

TEST_F(ScreenActionSaves, EachSecondTapAndUseInTheInventory)
{
    struct Case {
        const char* name;
        const char* tab;
        std::function<std::shared_ptr<Item>()> carry;  // the row's item
        bool wornBefore;
        bool useButton;
    };
    // Hands back the same pointer it put in the bag, by which the row is found later.
    auto carry = [](std::shared_ptr<Item> item) {
        Game::player->inventory->addItem(item);
        return item;
    };
    const Case cases[] = {
        {"a sword put on", "weapon", [&] { return carry(sword()); }, false, false},
        {"a sword taken off", "weapon", [&] {
             auto item = carry(sword());
             // Worn before the save and before the screen opens, so the two taps start from an
             // equipped sword and must take it off.
             Game::player->inventory->equipItem(item);
             return item;
         }, true, false},
        {"a potion drunk", "use", [&] {
             auto hero = Game::player->hero();
             // With health at 1 the potion has something to restore, so drinking it changes the
             // model.
             hero->health = 1;
             return carry(use("Sitem_potion_health1"));
         }, false, true},
        {"an ice scroll read", "use", [&] { return carry(use("Sitem_scroll_icedice1")); }, false, true},
        {"an elixir drunk", "use", [&] { return carry(use("Selixir_strength")); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::player->inventory->create();
        Game::player->effects.clear();
        const auto item = c.carry();
        Game::saveData->save();
        const std::string before = savedGame();
        auto screen = show<InventoryScreen>();
        ASSERT_TRUE(screen);
        tap(screen->tab(c.tab));
        std::shared_ptr<objects::inventory::ItemPlace> row;
        // The row is found by its item and not by its place, so other items in the same tab do not
        // matter.
        for (const auto& r : screen->list(c.tab)->itemPlaces())
            if (r->item()->item() == item)
                row = r;
        ASSERT_TRUE(row);
        if (c.useButton) {
            tap(row->useButton());
        } else {
            // Equipment changes on the second tap on the row, so one tap would leave the sword as
            // it was. Items with a use button need a single tap.
            tap(row->nameText());
            tap(row->nameText());
            EXPECT_NE(row->item()->isEquipped(), c.wornBefore);
        }
        EXPECT_FALSE(shownMessage()) << "nothing refused";
        EXPECT_NE(Game::saveData->buildDocument(), before) << "the action changed nothing";
        expectOnDisk(c.name);
        leave();
    }
}

TEST_F(ScreenActionSaves, ATeleportIsOnDiskInTheNewTown)
{
    makeRoad({1, 13, 24}, 3);
    auto teleport = showTeleport(24, 30);
    ASSERT_TRUE(teleport);
    // The file now holds the state before the journey, so the new position must be written by the
    // teleport itself.
    Game::saveData->save();
    tap(townButton(*teleport->scrollContainer(), 13));
    tap(engine::display::SceneProbe(stage).find(TeleportScreen::BUTTON_TELEPORT));
    answer(true);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TownScreen");
    ASSERT_EQ(Game::player->globalPosition, 13u);
    ASSERT_EQ(Game::player->gold, 20u);
    const std::string onDisk = savedGame();
    // The values are also sought as literal text: expectOnDisk() shows that file and model agree,
    // while these lines tie the file to town 13 and 20 gold.
    EXPECT_NE(onDisk.find(R"(name="globalPosition" value="13")"), std::string::npos);
    EXPECT_NE(onDisk.find(R"(name="gold" value="20")"), std::string::npos);
    expectOnDisk("the teleport");
}
