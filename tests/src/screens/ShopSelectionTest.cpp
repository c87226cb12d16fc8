// What the shop's stat panel compares and which touches choose a row: the panel shows
// exactly the selected row of the open list (the hero's own figures when it has none)
// after every tab switch and while a purchase is asked; a drag that scrolls a list, or
// a press dragged off a buy button, buys and selects nothing.
#include "QuestScreensFixture.h"

#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemImage.h"
#include "objects/ItemInfoPopup.h"
#include "objects/ItemTypeTabs.h"
#include "objects/StatPanel.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/popup/PopupAmount.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/ShopScreen.h"

using model::items::Item;
using objects::shop::ItemPlace;
using engine::display::Point;

// A hero of all the gold he needs before a stock whose weapons fill more than a list.
class ShopSelectionTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        seedDraws(3);
        // So much gold that no price here is refused. It also means that buying a potion can bring
        // up the amount popup, since more than one is affordable.
        Game::player->gold = 100000000;
        auto& m = *Game::itemComponentsManager;
        // Enough weapons to scroll their list, a shield, an armour and a potion.
        Game::mainModel->shopItems = {m.getItem("Svessel_longSword", "Smaterial_dwarven"),
            m.getItem("Svessel_scimitar", "Smaterial_iron"), m.getItem("Svessel_bastardSword", "Smaterial_rusty_iron"),
            m.getItem("Svessel_claws1", "Smaterial_steel"), m.getItem("Svessel_longSword", "Smaterial_iron"),
            m.getItem("Svessel_scimitar", "Smaterial_steel"), m.getItem("Svessel_longSword", "Smaterial_steel"),
            m.getItem("Svessel_shield_knight", "Smaterial_dwarven"), m.getItem("Svessel_armor", "Smaterial_dwarven"),
            m.getUseItem("Sitem_potion_health1")};
    }

    std::shared_ptr<ShopScreen> showShop() { return show<ShopScreen>(); }

    // Gives the list's own vector, not a copy. After a purchase, fetch the rows again instead of
    // keeping an element reference from before.
    const std::vector<std::shared_ptr<ItemPlace>>& rows(const ShopScreen& shop, const std::string& type,
        bool purchase = true)
    {
        return shop.list(type, purchase)->itemPlaces();
    }

    // The five compared stats as the panel shows them: "value colour" each.
    static std::string panelLine(const ShopScreen& shop)
    {
        // Builds text such as "strength=12* defense=3 ", where the star marks a colour other than
        // the neutral one. Better and worse give the same star, so two lines are equal when the
        // figures match and the same stats are marked.
        std::string line;
        for (const auto& stat : StatPanel::compared()) {
            const auto& value = shop.panel()->value(stat.key);
            line += std::string(stat.key) + "=" + value->text() + (value->color() == StatPanel::NORMAL ? "" : "*") + " ";
        }
        return line;
    }
    static bool anyArrow(const ShopScreen& shop)
    {
        // A stat may have no arrow for a direction, so a null is passed over before its visibility
        // is asked.
        for (const auto& stat : StatPanel::compared())
            for (bool up : {true, false})
                if (auto arrow = shop.panel()->arrow(stat.key, up); arrow && arrow->visible())
                    return true;
        return false;
    }

    void pressTab(const ShopScreen& shop, const std::string& name) { tap(shop.tab(name)); }

    static std::size_t selectedCount(const ShopScreen& shop)
    {
        // Hidden lists are counted too, so a count of one also proves that no other tab holds a
        // selected row.
        std::size_t n = 0;
        for (const auto& type : objects::ItemTypeTabs::types())
            for (bool purchase : {true, false})
                for (const auto& row : shop.list(type, purchase)->itemPlaces())
                    n += row->isSelected();
        return n;
    }

    // A finger put down at `from`, moved in steps to `to`, lifted there.
    void stroke(Point from, Point to)
    {
        engine::display::SceneProbe probe(stage);
        probe.press(from);
        // Six equal moves about a thirtieth of a second apart: a way of -90 is made in steps of
        // 15. The list thus sees a gradual drag instead of one jump.
        for (int i = 1; i <= 6; ++i) {
            probe.move({from.x + (to.x - from.x) * float(i) / 6, from.y + (to.y - from.y) * float(i) / 6});
            advance(1000.0 / 30);
        }
        probe.release(to);
        // More time passes after the lift, so the callers look at a settled screen.
        advance(600);
    }
    Point centreOf(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        return engine::display::SceneProbe(stage).centreOf(*object);
    }
};

TEST_F(ShopSelectionTest, ThePanelShowsTheOpenTabsSelectedRowOrTheHerosOwnAfterEverySwitch)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    // The hero's own figures, taken before any row is touched. Tabs without a selected row must
    // return to exactly this text.
    const std::string own = panelLine(*shop);
    ASSERT_FALSE(anyArrow(*shop));
    // The best weapon of the stock: it raises the hero's strength.
    tap(rows(*shop, "weapon").front()->getChildByName("name"));
    ASSERT_TRUE(rows(*shop, "weapon").front()->isSelected());
    const std::string sword = panelLine(*shop);
    ASSERT_NE(sword, own) << "the fixture's weapon must change the panel";

    struct Step {
        const char* tab;
        bool showsTheSword;
    };
    // The order matters. The sword stays selected in the buy list while other tabs are open; under
    // Sell even the weapons tab shows the hero's own figures, since that list has no selected row.
    // Going back to Buy with weapons still open must bring the sword back without another tap.
    for (const Step& step : {Step{"shield", false}, Step{"armor", false}, Step{"use", false},
             Step{ShopScreen::BUTTON_SELL, false}, Step{"weapon", false}, Step{ShopScreen::BUTTON_BUY, true},
             Step{"use", false}, Step{"weapon", true}}) {
        pressTab(*shop, step.tab);
        EXPECT_EQ(panelLine(*shop), step.showsTheSword ? sword : own) << "after the tab " << step.tab;
        EXPECT_EQ(anyArrow(*shop), step.showsTheSword) << "after the tab " << step.tab;
    }
}

TEST_F(ShopSelectionTest, TheMagicLineFollowsTheOpenTypeTab)
{
    auto magic = Game::itemComponentsManager->getItem("Svessel_longSword", "Smaterial_iron", "", "Spostfix_stun", 2, 10);
    ASSERT_TRUE(magic->isMagic());
    // The weapon goes into the bag first, then into the hand, and both happen before the screen
    // opens, so the line is expected at once.
    Game::player->inventory->addItem(magic);
    Game::player->inventory->equipItem(magic);
    auto shop = showShop();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->magicLine()->visible()) << "on the weapons";
    // Starts by leaving the weapons and ends by returning to them, so both the hiding and the
    // showing are caused by a tab.
    for (const char* tab : {"use", "shield", "weapon"}) {
        pressTab(*shop, tab);
        EXPECT_EQ(shop->magicLine()->visible(), std::string(tab) == "weapon") << tab;
    }
}

TEST_F(ShopSelectionTest, WhileAPurchaseIsAskedThePanelComparesTheItemAskedAbout)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    const auto& weapons = rows(*shop, "weapon");
    ASSERT_GE(weapons.size(), 3u);
    tap(weapons[2]->getChildByName("name"));
    const std::string third = panelLine(*shop);
    // Moves the selection away from the third row. The buy button pressed next belongs to a row
    // that is not selected, so it has to move the selection itself.
    tap(weapons[0]->getChildByName("name"));
    const std::string first = panelLine(*shop);
    ASSERT_NE(first, third);

    tap(weapons[2]->actionButton());
    ASSERT_TRUE(shownQuestion());
    EXPECT_EQ(panelLine(*shop), third) << "the panel still compares the row selected before";
    EXPECT_TRUE(weapons[2]->isSelected());
    EXPECT_EQ(selectedCount(*shop), 1u);
    // A no ends the question but keeps the row selected, and so the panel's comparison too.
    answer(false);
    EXPECT_EQ(panelLine(*shop), third);

    // A potion bought: its row stays the one compared, in its fresh list.
    pressTab(*shop, "use");
    tap(rows(*shop, "use").front()->actionButton());
    // The popup is accepted if it is there and skipped otherwise, as the point here is the
    // selection after the purchase and not the amount.
    if (auto amount = GameStage::popupManager->amountPopup(); amount && amount->stage())
        tap(amount->getChildByName("BUTTON_YES"));
    ASSERT_FALSE(shownQuestion());
    // Reads the list again on purpose, because the purchase may have replaced the row that was
    // tapped.
    EXPECT_TRUE(rows(*shop, "use").front()->isSelected());
    EXPECT_EQ(selectedCount(*shop), 1u);
    EXPECT_FALSE(anyArrow(*shop)) << "a potion changes no stat";
}

TEST_F(ShopSelectionTest, ADragThatScrollsOrLeavesTheButtonBuysAndSelectsNothing)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    const auto& weapons = rows(*shop, "weapon");
    ASSERT_GE(weapons.size(), 6u) << "a list long enough to scroll";
    struct Case {
        const char* story;
        bool onButton;
        // An offset from the starting point, so a negative y moves the finger up.
        Point by;  // the finger's way, stage points
        bool scrolls;
    };
    // Vertical drags must move the list, sideways ones must leave it where it is, and neither may
    // count as a tap, whether they begin on the button or on the name.
    const Case cases[] = {
        {"up the list from a buy button", true, {0, -90}, true},
        {"up the list from a row", false, {0, -90}, true},
        {"down the list from a row", false, {0, 60}, true},
        {"sideways off a buy button", true, {-40, 0}, false},
        {"sideways along a row", false, {30, 0}, false},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the drag before may have moved the strip.
        shop->list("weapon", true)->strip()->setY(-150);  // room to scroll both ways
        const auto& row = weapons[2];
        const float before = shop->list("weapon", true)->strip()->y();
        // The centre is worked out after the strip has been placed, since moving the strip moves
        // the row under the finger.
        const Point from = c.onButton ? centreOf(row->actionButton()) : centreOf(row->getChildByName("name"));
        stroke(from, {from.x + c.by.x, from.y + c.by.y});
        EXPECT_FALSE(shownQuestion()) << c.story;
        EXPECT_EQ(selectedCount(*shop), 0u) << c.story;
        EXPECT_FALSE(shop->selection()) << c.story;
        // Compares two truths: the position changed, and the case expects a scroll. A list that
        // moves when it should not fails just like one that stays put.
        EXPECT_EQ(shop->list("weapon", true)->strip()->y() != before, c.scrolls) << c.story;
    }
    // A wobble within the tolerance is still a tap on the button.
    const Point at = centreOf(weapons[2]->actionButton());
    // The finger ends 5 points from its start (3 across, 4 up), against 30 and more in the cases
    // above.
    stroke(at, {at.x + 3, at.y - 4});
    EXPECT_TRUE(shownQuestion()) << "a steady press on the buy button asks";
}

TEST_F(ShopSelectionTest, ATapOnARowsPictureOpensItsCardAndChoosesNothing)
{
    auto shop = showShop();
    ASSERT_TRUE(shop);
    const auto& row = rows(*shop, "weapon")[1];
    tap(row->picture());
    auto card = GameStage::popupManager->itemInfoPopup();
    // Both are needed: the popup object must exist and be on the stage.
    ASSERT_TRUE(card && card->stage()) << "no item card";
    EXPECT_FALSE(row->isSelected());
    EXPECT_EQ(selectedCount(*shop), 0u);
}
