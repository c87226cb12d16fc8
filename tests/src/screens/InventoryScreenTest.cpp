/*
 * Drives the inventory screen with simulated taps and drags, then checks the rows on the stage,
 * the stat panel and the player's model against each other. Most tests fill the bag first, show
 * the screen second and only then touch it. The fixture's helpers split the work: one finds the
 * row of an item, one taps it, and the rest read either the model's equipped flags or the panel's
 * arrows, so a tap is judged by its effect on both sides. The tests share the global player and
 * scenario, which they change directly before the screen opens.
 */
#include "InventoryFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "common/Helper.h"
#include "engine/core/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "model/Effect.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/components/Vessel.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemTypeTabs.h"
#include "objects/StatPanel.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/inventory/ItemsContainer.h"
#include "screens/InventoryScreen.h"

using model::items::Item;
using objects::inventory::ItemPlace;

class InventoryScreenTest : public InventoryFixture {
protected:
    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    // Returns the very pointer put in the bag. The lookups below compare pointers, so a test must
    // keep this one; a second item built from the same vessel and material would not match.
    static std::shared_ptr<Item> carry(const char* vessel, const char* material)
    {
        auto item = manager().getItem(vessel, material);
        Game::player->inventory->addItem(item);
        return item;
    }

    std::shared_ptr<InventoryScreen> showInventory() { return show<InventoryScreen>(); }

    // The item's type picks the list and pointer identity picks the row; null means no such row.
    // Tests that equip call this again after each tap rather than keep a row, so they don't depend
    // on the screen reusing its rows.
    static std::shared_ptr<ItemPlace> rowOf(const InventoryScreen& screen, const std::shared_ptr<Item>& item)
    {
        for (const auto& row : screen.list(item->type())->itemPlaces())
            if (row->item()->item() == item)
                return row;
        return nullptr;
    }
    void tapRow(const std::shared_ptr<ItemPlace>& row)
    {
        // A fatal assertion in a helper leaves only the helper: a missing row is reported and not
        // dereferenced, but the calling test runs on.
        ASSERT_TRUE(row);
        // The tap aims at the name, which keeps it off the use button that consumable rows also
        // carry.
        tap(row->nameText());
    }
    // Asks the model, not the row's mark, so a test can tell a wrong model from a wrong drawing.
    // An item that is not in the bag also gives false.
    static bool isEquipped(const std::shared_ptr<Item>& item)
    {
        for (const auto& entry : Game::player->inventory->allItems)
            if (entry->item() == item)
                return entry->isEquipped();
        return false;
    }
    static std::shared_ptr<Item> equippedWeapon()
    {
        for (const auto& entry : Game::player->inventory->weaponItems)
            if (entry->isEquipped())
                return entry->item();
        return nullptr;
    }
    static bool arrowShown(const InventoryScreen& screen, const std::string& stat, bool up)
    {
        // The panel may have no arrow for a stat and direction; that counts as not shown, just
        // like a hidden one.
        auto arrow = screen.panel()->arrow(stat, up);
        return arrow && arrow->visible();
    }
    static bool anyArrow(const InventoryScreen& screen)
    {
        // Both directions of each compared stat are tried, so false means that the panel announces
        // neither a gain nor a loss.
        for (const auto& stat : StatPanel::compared())
            if (arrowShown(screen, stat.key, true) || arrowShown(screen, stat.key, false))
                return true;
        return false;
    }
};

TEST_F(InventoryScreenTest, ListsEverythingCarriedWithTheHeroDressedAndWeaponsFirst)
{
    carry("Svessel_scimitar", "Smaterial_dwarven");
    carry("Svessel_longSword", "Smaterial_rusty_iron");
    Game::player->inventory->addItem(manager().getUseItem("Sitem_potion_health1"));
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->tab("weapon")->isHighlighted());
    EXPECT_TRUE(screen->list("weapon")->visible());
    EXPECT_FALSE(screen->list("use")->visible());
    const auto& inventory = *Game::player->inventory;
    // Holds pointers to the model's own lists, so nothing is copied. A type from ItemTypeTabs
    // without an entry here makes lists.at throw and fails the test.
    const std::map<std::string, const model::InventoryModel::List*> lists = {{"weapon", &inventory.weaponItems},
        {"armor", &inventory.armorItems}, {"shield", &inventory.shieldItems}, {"use", &inventory.useItems}};
    for (const auto& type : objects::ItemTypeTabs::types()) {
        const auto& rows = screen->list(type)->itemPlaces();
        ASSERT_EQ(rows.size(), lists.at(type)->size()) << type;
        // A row may lack a mark altogether. An unequipped row passes with no mark or a hidden one;
        // an equipped row needs a visible one.
        for (const auto& row : rows)
            EXPECT_EQ(row->equipMark() && row->equipMark()->visible(), row->item()->isEquipped()) << type;
    }
    // The model's weapons are in list order after the visit: most valuable first.
    const auto& weapons = inventory.weaponItems;
    // Starting at 1 gives each weapon a left neighbour, and a list of one makes no comparison.
    // Equal sell values are in order too.
    for (std::size_t i = 1; i < weapons.size(); ++i)
        EXPECT_GE(weapons[i - 1]->item()->sellValue(), weapons[i]->item()->sellValue()) << i;
    ASSERT_TRUE(screen->hero());
    EXPECT_TRUE((screen->hero())->stage() == stage.get());
    EXPECT_FLOAT_EQ(screen->hero()->scaleX(), 0.5f);
    // The slot is checked only when a weapon is worn and the hero reports isNormal; otherwise this
    // part is skipped without a failure.
    if (auto weapon = equippedWeapon(); weapon && screen->hero()->isNormal()) {
        EXPECT_TRUE(screen->hero()->slotDisplay(weapon->vessel->slotPath)) << "dressed in the equipped weapon";
    }
}

TEST_F(InventoryScreenTest, ASecondTapEquipsAndAThirdUnequipsWithTheMarkAndTheArrowsFollowing)
{
    const auto old = carry("Svessel_bastardSword", "Smaterial_rusty_iron");
    // Worn before the screen opens, so the first preview compares the dwarven sword with a weaker
    // one and strength must read as better.
    Game::player->inventory->equipItem(old);
    auto sword = carry("Svessel_longSword", "Smaterial_dwarven");
    auto screen = showInventory();
    ASSERT_TRUE(screen);

    // The first tap only selects: the model stays as it was while the panel previews the gain.
    tapRow(rowOf(*screen, sword));
    EXPECT_EQ(screen->selection(), sword);
    EXPECT_FALSE(isEquipped(sword));
    EXPECT_EQ(screen->panel()->value("strength")->color(), StatPanel::BETTER);
    EXPECT_TRUE(arrowShown(*screen, "strength", true));

    // The second tap on the selected row equips it. Both flags are checked because a newly worn
    // weapon must also take the old one off.
    tapRow(rowOf(*screen, sword));
    EXPECT_TRUE(isEquipped(sword));
    EXPECT_FALSE(isEquipped(old));
    EXPECT_TRUE(rowOf(*screen, sword)->isSelected());
    EXPECT_TRUE(rowOf(*screen, sword)->equipMark()->visible());
    auto oldMark = rowOf(*screen, old)->equipMark();
    EXPECT_FALSE(oldMark && oldMark->visible());
    EXPECT_FALSE(anyArrow(*screen)) << "the worn sword changes nothing";
    EXPECT_EQ(screen->panel()->value("strength")->color(), StatPanel::NORMAL);

    // The third tap takes the sword off but leaves it selected, so the panel previews it again as
    // a gain over the hero without it.
    tapRow(rowOf(*screen, sword));
    EXPECT_FALSE(isEquipped(sword));
    EXPECT_EQ(screen->selection(), sword);
    EXPECT_EQ(screen->panel()->value("strength")->color(), StatPanel::BETTER);
    EXPECT_TRUE(arrowShown(*screen, "strength", true));
}

TEST_F(InventoryScreenTest, HealthReadsCurrentOverMaximumAndAShieldShowsItsGain)
{
    auto& inventory = *Game::player->inventory;
    // The loop runs over a copy of the list, so whatever unEquipItem does to the original cannot
    // invalidate the iteration. A shield left on would spoil the gain measured below.
    for (const auto& entry : std::vector(inventory.shieldItems))
        if (entry->isEquipped())
            inventory.unEquipItem(entry->item());
    // A hero of 37 health out of 86 with no shield worn; a plain iron shield adds 24.
    auto shield = carry("Svessel_shield_buckler", "Smaterial_iron");
    auto& hero = *Game::player->hero();
    const auto now = inventory.getTotalAddedStats();
    // Stats that nothing raises may be absent from the map, so a missing maxHealth counts as 0.
    auto added = [](const auto& stats) {
        auto it = stats.find("maxHealth");
        return it == stats.end() ? 0.0 : it->second;
    };
    // Pins the shield's gain before the screen is involved. The expected 110 below is 86 + 24, so
    // changed item data fails here and not as a puzzling panel text.
    ASSERT_EQ(added(inventory.getTotalAddedStatsWithItem(*shield)) - added(now), 24);
    // Works back from the wanted total to the hero's own value: if gear added 10 and effects 0,
    // the base would be 76 and the panel would still show 86. The bonuses must not exceed 86,
    // since a negative double has no valid conversion to unsigned.
    hero.maxHealth = unsigned(86 - added(now) - added(hero.effectsStats));
    hero.health = 37;

    auto screen = showInventory();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->panel()->value("maxHealth")->text(), "37 / 86");
    EXPECT_EQ(screen->panel()->value("maxHealth")->color(), StatPanel::NORMAL);
    EXPECT_FALSE(arrowShown(*screen, "maxHealth", true));
    // The shield's row is in another list than the weapons shown at first, so its tab must be
    // opened before the row can be tapped.
    tap(screen->tab("shield"));
    EXPECT_EQ(screen->selection(), nullptr) << "a tab changes no selection";
    tapRow(rowOf(*screen, shield));
    // Only the maximum is previewed, 86 + 24 = 110; the current health stays at 37.
    EXPECT_EQ(screen->panel()->value("maxHealth")->text(), "37 / 110");
    EXPECT_EQ(screen->panel()->value("maxHealth")->color(), StatPanel::BETTER);
    EXPECT_TRUE(arrowShown(*screen, "maxHealth", true));
    EXPECT_FALSE(arrowShown(*screen, "maxHealth", false));
}

TEST_F(InventoryScreenTest, ASecondTapOnAConsumableOnlyKeepsItSelected)
{
    Game::player->inventory->addItem(manager().getUseItem("Sitem_potion_health1"));
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    tap(screen->tab("use"));
    // The fixture emptied the bag of consumables, so the potion just added is the first row. With
    // no row, at throws instead of reading past the end.
    auto row = screen->list("use")->itemPlaces().at(0);
    tapRow(row);
    tapRow(row);
    EXPECT_TRUE(row->isSelected());
    EXPECT_EQ(screen->selection(), row->item()->item());
    EXPECT_EQ(row->item()->count(), 1u) << "a tap never uses it";
}

TEST_F(InventoryScreenTest, UsingTheLastPotionRemovesItsRowAndTheUseButtonIsNotARowTap)
{
    // Health of 1 leaves room to heal, so drinking the potion shows as a rise.
    Game::player->hero()->health = 1;
    Game::player->inventory->addItem(manager().getUseItem("Sitem_potion_health1"));
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    tap(screen->tab("use"));
    auto row = screen->list("use")->itemPlaces().at(0);
    ASSERT_TRUE(row->useButton()) << "a health potion is used on the road";
    // The test keeps its own pointer because the stack and its row are gone after the use, while
    // the selection is still compared with this item.
    const auto potion = row->item()->item();
    tapRow(row);
    ASSERT_EQ(screen->selection(), potion);

    // The use button answers by itself: it neither selects nor deselects the row.
    tap(row->useButton());
    EXPECT_TRUE(screen->list("use")->itemPlaces().empty());
    EXPECT_GT(Game::player->hero()->health, 1);
    EXPECT_EQ(screen->selection(), potion) << "the selection stays";
}

TEST_F(InventoryScreenTest, TheUseButtonOfAnUnselectedRowNeverSelectsItUsedOrRefused)
{
    // A scroll whose effect already runs is refused and keeps its row; a potion is drunk.
    Game::player->hero()->health = 1;
    auto& inventory = *Game::player->inventory;
    // Two potions go in so that the stack survives one use and its count can still be read
    // afterwards; the single scroll is never used up.
    inventory.addItems({manager().getUseItem("Sitem_potion_health1"), manager().getUseItem("Sitem_potion_health1"),
        manager().getUseItem("Sitem_scroll_icedice1")});
    auto scroll = inventory.findStack("Sitem_scroll_icedice1")->item();
    // The running effect takes its type from the scroll itself, so using the scroll would repeat
    // an effect the player already has.
    Game::player->effects.push_back(
        std::make_shared<model::Effect>(std::static_pointer_cast<model::items::UseItem>(scroll)->effectType, 1, 0));
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    tap(screen->tab("use"));
    for (const char* name : {"Sitem_scroll_icedice1", "Sitem_potion_health1"}) {
        SCOPED_TRACE(name);
        const unsigned before = inventory.findStack(name)->count();
        std::shared_ptr<ItemPlace> row;
        // The row is looked up afresh on each pass, because a use may redraw the list and leave
        // older row pointers off the stage.
        for (const auto& r : screen->list("use")->itemPlaces())
            if (r->item()->item()->name() == name)
                row = r;
        ASSERT_TRUE(row && row->useButton());
        tap(row->useButton());
        const bool refused = std::string(name) == "Sitem_scroll_icedice1";
        // The scroll's count stays at 1, while the potion's goes from 2 to 1.
        EXPECT_EQ(inventory.findStack(name)->count(), refused ? before : before - 1);
        EXPECT_EQ(shownMessageText(), refused ? Utils::getLocalizedString("Smsg_have_effect") : "");
        // The refusal's message has to go before the next pass taps the list beneath it.
        if (refused)
            closeMessage();
        EXPECT_FALSE(screen->selection()) << "a use is no tap on the row";
        for (const auto& r : screen->list("use")->itemPlaces())
            EXPECT_FALSE(r->isSelected());
    }
}

TEST_F(InventoryScreenTest, TheTutorialsInventoryStagesGateTheButtonsButNeverTheUseButton)
{
    auto sword = carry("Svessel_longSword", "Smaterial_dwarven");
    Game::player->hero()->health = 1;
    Game::player->inventory->addItem(manager().getUseItem("Sitem_potion_health1"));
    Game::player->inventory->addItem(manager().getUseItem("Sitem_potion_health1"));
    auto& scenario = *Game::scenario;
    scenario.isEnabled = true;
    // The stage is set before the screen is shown, so that the screen opens with its tutorial
    // overlay.
    scenario.stageName = "inventory4";
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->overlay());

    // inventory4: tabs and back do nothing; the second tap equips and moves on.
    tap(screen->tab("use"));
    EXPECT_EQ(screen->currentType(), "weapon");
    tap(screen->getChildByName(InventoryScreen::BUTTON_BACK));
    EXPECT_EQ(GameStage::screenManager->activeScreen(), screen);
    // The first tap only selects, so the stage name must not move yet; equipping with the second
    // tap is what leads to inventory5.
    tapRow(rowOf(*screen, sword));
    EXPECT_EQ(scenario.stageName, "inventory4");
    tapRow(rowOf(*screen, sword));
    EXPECT_TRUE(isEquipped(sword));
    EXPECT_EQ(scenario.stageName, "inventory5");

    // inventory5: row taps and tabs do nothing, the use button still works.
    tapRow(rowOf(*screen, sword));
    EXPECT_TRUE(isEquipped(sword)) << "no unequip in inventory5";
    tap(screen->tab("use"));
    EXPECT_EQ(screen->currentType(), "weapon");
    auto potionRow = screen->list("use")->itemPlaces().at(0);
    // The tab tap was ignored, so the test makes the consumables visible itself to bring the use
    // button within reach.
    screen->list("use")->setVisible(true);
    tap(potionRow->useButton());
    // One of the two potions is left, which also keeps findStack from having nothing to return.
    EXPECT_EQ(Game::player->inventory->findStack("Sitem_potion_health1")->count(), 1u);

    // Back moves the tutorial on and leaves, saving.
    tap(screen->getChildByName(InventoryScreen::BUTTON_BACK));
    // Leaving takes some frames; the active screen is compared only once the switch has ended.
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    EXPECT_NE(scenario.stageName, "inventory5");
    EXPECT_NE(GameStage::screenManager->activeScreen(), screen);
    EXPECT_FALSE(savedGame().empty());
    // The scenario is global, so the tutorial is switched off again at the end.
    scenario.isEnabled = false;
}

TEST_F(InventoryScreenTest, AnEmptyListCannotBeDragged)
{
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    tap(screen->tab("use"));
    auto list = screen->list("use");
    ASSERT_TRUE(list->itemPlaces().empty());
    const float before = list->strip()->y();
    auto bounds = list->getBounds(stage.get());
    auto& touches = stage->touchProcessor();
    // The finger starts 20 above the list's bottom edge, which leaves room for a pull of 10 steps
    // of 15, or 150 upwards.
    const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height - 20;
    touches.begin(3, x, y);
    for (int step = 1; step <= 10; ++step) {
        touches.move(3, x, y - 15.0f * step);
        advance(1000.0 / 30);
    }
    touches.end(3, x, y - 150);
    // Two seconds after the release let any momentum or spring back end, so the strip's resting
    // place is compared.
    advance(2000);
    EXPECT_FLOAT_EQ(list->strip()->y(), before);
}

TEST_F(InventoryScreenTest, ARowAloneSendsNoClickForATapOnItsUseButton)
{
    // Without the screen nothing refills or locks in between: the row's own rule shows.
    InventoryScreen screen;
    loadAssetsOf(screen);
    auto entry = std::make_shared<model::items::InventoryItem>(manager().getUseItem("Sitem_potion_health1"));
    entry->setCount(2);
    auto row = std::make_shared<ItemPlace>(entry);
    stage->addChild(row);
    ASSERT_TRUE(row->useButton());
    int clicks = 0, uses = 0;
    auto clickListener = row->addEventListener(ItemPlace::EVENT_CLICK, [&](engine::display::Event&) { ++clicks; });
    auto useListener = row->addEventListener(ItemPlace::EVENT_USE, [&](engine::display::Event&) { ++uses; });
    tap(row->useButton());
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(clicks, 0);
    // The counterpart: a tap on the name counts as a click and leaves the use count at 1.
    tap(row->nameText());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(uses, 1);
    // The listeners write to the local counters by reference, so the handles are dropped before
    // the row is taken down.
    clickListener.reset();
    useListener.reset();
    row->removeFromParent();
    row->dispose();
}

TEST_F(InventoryScreenTest, ADragThatScrollsTheListSelectsNoRow)
{
    // Four materials times two vessels make eight different weapons, enough rows to scroll and to
    // index the fifth one below.
    for (const char* material : {"Smaterial_iron", "Smaterial_steel", "Smaterial_dwarven", "Smaterial_rusty_iron"})
        for (const char* vessel : {"Svessel_longSword", "Svessel_scimitar"})
            carry(vessel, material);
    auto screen = showInventory();
    ASSERT_TRUE(screen);
    auto list = screen->list("weapon");
    ASSERT_GE(list->itemPlaces().size(), 6u);
    const auto row = list->itemPlaces()[2];
    engine::display::SceneProbe probe(stage);
    // The press lands on a row's name, where a plain tap would select; only the movement makes the
    // difference.
    const auto at = probe.centreOf(*row->nameText());
    probe.press(at);
    for (int step = 1; step <= 6; ++step) {
        // Six steps of 15 move the finger 90 up, and the release happens at that same last point,
        // so it adds no jump.
        probe.move({at.x, at.y - 15.f * float(step)});
        advance(1000.0 / 30);
    }
    probe.release({at.x, at.y - 90});
    advance(600);
    EXPECT_LT(list->strip()->y(), 0) << "the list scrolled";
    EXPECT_FALSE(screen->selection()) << "the drag chose a row";
    for (const auto& r : list->itemPlaces())
        EXPECT_FALSE(r->isSelected());
    // Tapping another row afterwards shows that the drag did not leave the list deaf to taps.
    tapRow(list->itemPlaces()[4]);
    EXPECT_EQ(screen->selection(), list->itemPlaces()[4]->item()->item()) << "a tap still chooses";
}
