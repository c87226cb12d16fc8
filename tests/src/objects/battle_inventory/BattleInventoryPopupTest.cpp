// The battle inventory over a battle: its rows, the scroll bounds of short and long
// lists, the battle's check before a use, the info text, back, and the tutorial's
// "battle3" advance on every one of its buttons.
#include "src/screens/BattleFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Button.h"
#include "engine/display/SceneProbe.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/battle_inventory/ItemPlace.h"
#include "objects/battle_inventory/ItemsContainer.h"
#include "model/items/InventoryItem.h"
#include "objects/popup/GamePopup.h"

#include "support/FlatTexture.h"

#include <gtest/gtest.h>

using namespace battlescreen;
using namespace objects::battle_inventory;

namespace {

// The first five ids make a list that fits and all six one that scrolls: in the table of bounds
// below, six is the smallest row count with a lower bound other than 0.
const char* kSix[] = {"Sitem_potion_health1", "Sitem_potion_health2", "Sitem_potion_health3", "Sitem_potion_health4",
    "Sitem_potion_health5", "Sitem_apple"};

class BattleInventoryTest : public BattleScreenFixture {
protected:
    // The new game's starting consumables are left out: each test packs its own bag.
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        auto& inventory = *Game::player->inventory;
        // Each of these stacks is listed in allItems as well as in useItems, so it has to leave
        // both. useItems is cleared last because it tells which stacks to take out of allItems.
        for (const auto& stack : std::vector(inventory.useItems))
            std::erase(inventory.allItems, stack);
        inventory.useItems.clear();
    }

    // Needs a battle from open() first. The callback records the name of each item handed over,
    // with "?" for a null one, and `used` is emptied beforehand so that it counts from this
    // opening.
    std::shared_ptr<BattleInventoryPopup> openInventory()
    {
        used.clear();
        auto popup = popups->showBattleInventory(battle, [this](const std::shared_ptr<model::items::UseItem>& item) {
            used.push_back(item ? item->name() : "?");
        });
        frames(2);
        return popup;
    }

    // A finger dragging the list up by `distance` stage points.
    void dragList(const std::shared_ptr<ItemsContainer>& list, float distance)
    {
        auto bounds = list->getBounds(stage.get());
        // The finger starts 20 points above the list's lower edge, which leaves the height of the
        // list for the way up. At a distance of 150 each of the ten steps is 15 points.
        const float x = bounds.x + 40, y = bounds.y + bounds.height - 20;
        auto& touches = stage->touchProcessor();
        touches.begin(2, x, y);
        for (int step = 1; step <= 10; ++step) {
            touches.move(2, x, y - distance * step / 10);
            frames(1);
        }
        touches.end(2, x, y - distance);
        // The frames after the release let the list come to rest, so that callers read its final
        // offset and not one in mid-glide.
        frames(90);
    }

    // Sends TRIGGERED straight to the button, with no touch or hit test, so it works on a button
    // that has no picture. A failed assertion leaves only this helper; the calling test goes on.
    void press(const std::shared_ptr<engine::display::DisplayObjectContainer>& row, const char* button)
    {
        ASSERT_TRUE(row);
        auto b = row->getChildByName<engine::display::Button>(button);
        ASSERT_TRUE(b);
        b->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    }

    std::string shownMessage() const
    {
        auto popup = popups->messagePopup();
        return popup && popup->stage() ? popup->textField()->text() : "";
    }

    std::vector<std::string> used;
};

TEST_F(BattleInventoryTest, ShortListsStandStillAndLongOnesStopAtTheirLastRow)
{
    struct Case {
        std::size_t rows;
        double lowerBound;
    };
    // From six rows to eight the bound falls by 198, that is 99 a row. One row fewer than six
    // would give +0.5 by the same step, but the table wants 0 there: the bound does not rise above
    // the start.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, 0}, Case{6, -98.5}, Case{8, -296.5}})
        EXPECT_DOUBLE_EQ(ItemsContainer::lowerBoundFor(c.rows), c.lowerBound) << c.rows << " rows";

    for (std::size_t rows : {5u, 6u}) {
        SCOPED_TRACE(rows);
        auto& inventory = *Game::player->inventory;
        // Without this the second round would add its six items to the five stacks left by the
        // first.
        for (const auto& stack : std::vector(inventory.useItems))
            std::erase(inventory.allItems, stack);
        inventory.useItems.clear();
        for (std::size_t i = 0; i < rows; ++i)
            carry(kSix[i]);
        open();
        auto popup = openInventory();
        ASSERT_EQ(popup->list()->itemPlaces().size(), rows);
        // 150 points is more than the 98.5 that six rows may travel, so the drag tests the stop as
        // well as the movement.
        dragList(popup->list(), 150);
        const double y = popup->list()->layer()->y();
        if (rows == 5) {
            EXPECT_DOUBLE_EQ(y, 0) << "a list that fits is pinned";
        } else {
            EXPECT_LT(y, 0);
            EXPECT_GE(y, -98.5);
        }
        popup->dispose();
    }
}

// Uses real touches through the probe rather than press(), since the point is whether the button
// or the list gets the gesture.
TEST_F(BattleInventoryTest, ADragFromAUseButtonScrollsTheBagAndUsesNothing)
{
    // The use buttons with a picture of their size, so that a finger can press one.
    Assets::_assets->addTexture("controls/button_use", flatTexture(120, 90, 0x30A030));
    for (const char* name : kSix)
        carry(name);
    open();
    auto popup = openInventory();
    ASSERT_EQ(popup->list()->itemPlaces().size(), 6u);
    auto use = popup->list()->itemPlaces()[1]->getChildByName<engine::display::Button>(ItemPlace::BUTTON_USE);
    ASSERT_TRUE(use);
    engine::display::SceneProbe probe(stage);
    const auto at = probe.centreOf(*use);
    // If the press landed beside the button, an empty `used` below would prove nothing.
    ASSERT_TRUE(use->contains(stage->hitTest(at, true).get())) << "the press must begin on the button";
    probe.press(at);
    for (int step = 1; step <= 6; ++step) {
        probe.move({at.x, at.y - 10.f * float(step)});
        frames(1);
    }
    probe.release({at.x, at.y - 60});
    frames(30);
    EXPECT_TRUE(used.empty()) << "the drag used " << (used.empty() ? "" : used.front());
    EXPECT_LT(popup->list()->layer()->y(), 0) << "the bag scrolled";
    // A tap on the same button still uses its item.
    probe.tapAt(probe.centreOf(*use));
    frames(2);
    // The centre was worked out again for the tap because scrolling moved the row. A refused use
    // would explain itself in the message printed here.
    EXPECT_EQ(used.size(), 1u) << shownMessage();
}

TEST_F(BattleInventoryTest, RowsShowCountNameAndDescriptionMostValuableFirst)
{
    carry("Sitem_apple", 3);
    carry("Sitem_potion_health5", 2);
    open();
    auto popup = openInventory();
    const auto& rows = popup->list()->itemPlaces();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Game::player->inventory->useItems.front(), rows.front()->item()) << "the player's list is sorted too";
    for (const auto& row : rows) {
        auto count = row->getChildByName<engine::display::TextField>("count");
        auto name = row->getChildByName<engine::display::TextField>("name");
        ASSERT_TRUE(count && name);
        EXPECT_EQ(count->text(), std::to_string(row->item()->count()));
        EXPECT_EQ(name->text(), row->item()->item()->fullName());
    }
    EXPECT_FLOAT_EQ(rows[1]->y() - rows[0]->y(), ItemsContainer::RowStep);
}

TEST_F(BattleInventoryTest, ARefusedUseShowsTheReasonKeepsTheListAndStillAdvancesTheTutorial)
{
    carry("Sitem_scroll_icedice1");
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "battle3";
    auto& b = open();
    // An effect of this type already on the hero makes the battle refuse the scroll. It has to be
    // there before the press, which is when the battle checks.
    b.heroEffects.push_back(std::make_shared<model::Effect>(model::EffectTypes::IceDice, 2, 1));
    auto popup = openInventory();
    press(popup->list()->itemPlaces().front(), ItemPlace::BUTTON_USE);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(shownMessage(), text("Smsg_have_effect"));
    EXPECT_EQ(Game::scenario->stageName, "battle4");
}

TEST_F(BattleInventoryTest, AnAcceptedUseClosesFirstThenHandsTheItemOver)
{
    carry("Sitem_potion_health1");
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "battle3";
    open();
    // Starts as true so that a callback that never runs fails the test. The test passes its own
    // callback instead of calling openInventory() because it must ask for the current popup at the
    // moment of the use.
    bool openAtUse = true;
    auto popup = popups->showBattleInventory(battle, [&](const std::shared_ptr<model::items::UseItem>& item) {
        openAtUse = BattleInventoryPopup::current() != nullptr;
        used.push_back(item->name());
    });
    frames(2);
    press(popup->list()->itemPlaces().front(), ItemPlace::BUTTON_USE);
    EXPECT_EQ(used, std::vector<std::string>{"Sitem_potion_health1"});
    EXPECT_FALSE(openAtUse);
    EXPECT_FALSE(popup->stage());
    EXPECT_EQ(Game::scenario->stageName, "battle4");
}

TEST_F(BattleInventoryTest, TheInfoTextLocksTheListUntilItIsClosed)
{
    for (const char* name : kSix)
        carry(name);
    open();
    auto popup = openInventory();
    auto row = popup->list()->itemPlaces().front();
    press(row, ItemPlace::BUTTON_INFO);
    EXPECT_EQ(shownMessage(), row->item()->item()->fullDescription());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(row->getChildByName<engine::display::Button>(ItemPlace::BUTTON_USE)->enabled());
    EXPECT_FALSE(popup->getChildByName<engine::display::Button>(BattleInventoryPopup::BUTTON_BACK)->enabled());
    // The same drag moves a six-row list in the first test, so an exact 0 here comes from the
    // lock.
    dragList(popup->list(), 150);
    EXPECT_DOUBLE_EQ(popup->list()->layer()->y(), 0) << "no scrolling under the info text";
}

TEST_F(BattleInventoryTest, BackClosesWithoutAUseAndAdvancesTheTutorial)
{
    carry("Sitem_potion_health1");
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "battle3";
    open();
    auto popup = openInventory();
    // press() looks for its button in a row; back is the popup's own child, so its event is sent
    // by hand.
    popup->getChildByName(BattleInventoryPopup::BUTTON_BACK)->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    EXPECT_TRUE(used.empty());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(BattleInventoryPopup::current());
    EXPECT_EQ(Game::scenario->stageName, "battle4");
}

}
