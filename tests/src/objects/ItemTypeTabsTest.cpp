#include "../screens/QuestScreensFixture.h"

#include "globals/InputLock.h"
#include "objects/ItemTypeTabs.h"
#include "objects/inventory/InventoryButton.h"
#include "screens/InventoryScreen.h"
#include "screens/ShopScreen.h"

#include <vector>

using objects::ItemTypeTabs;

class ItemTypeTabsTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        ShopScreen shop;
        loadAssetsOf(shop);
        InventoryScreen inventory;
        loadAssetsOf(inventory);
    }

    // The tabs as a screen shows them: at half scale, somewhere under the top edge.
    std::shared_ptr<ItemTypeTabs> showTabs(const std::string& folder)
    {
        auto tabs = ItemTypeTabs::create(folder);
        tabs->setScale(0.5f);
        tabs->setPosition(170, 10);
        stage->addChild(tabs);
        return tabs;
    }
};

// Weapons, shields, armour and the rest, left to right, each of the folder's own
// picture and highlight; the weapons tab is lit when the row appears.
TEST_F(ItemTypeTabsTest, FourTabsOfTheFolderLeftToRightWithTheWeaponsLit)
{
    const std::vector<std::string> order = {"weapon", "shield", "armor", "use"};
    ASSERT_EQ(ItemTypeTabs::types(), order);
    struct Picture { const char* type; const char* name; };
    const Picture pictures[] = {
        {"weapon", "/button_weapons"}, {"shield", "/button_shields"}, {"armor", "/button_armor"}, {"use", "/button_other"}};
    for (const std::string folder : {"shop", "inventory"}) {
        SCOPED_TRACE(folder);
        auto tabs = showTabs(folder);
        EXPECT_EQ(tabs->chosen(), "weapon");
        float lastX = -1;
        for (const auto& p : pictures) {
            auto tab = tabs->tab(p.type);
            ASSERT_TRUE(tab) << p.type;
            EXPECT_EQ(tab->name(), p.type);
            EXPECT_EQ(tab->upState(), Assets::getTexture(folder + p.name)) << p.type;
            ASSERT_TRUE(tab->image_highlight());
            EXPECT_EQ(tab->image_highlight()->texture(), Assets::getTexture(folder + "/tab_highlight")) << p.type;
            EXPECT_EQ(tab->isHighlighted(), std::string(p.type) == "weapon") << p.type;
            EXPECT_GT(tab->x(), lastX) << p.type << " stands right of the tab before it";
            lastX = tab->x();
        }
        EXPECT_FALSE(tabs->tab("all")) << "no tab but the four";
        tabs->removeFromParent();
    }
}

// A tap is heard by the screen as the tab's own name; lighting it is the screen's
// answer, and then that tab alone is lit and its type is the chosen one.
TEST_F(ItemTypeTabsTest, ATappedTabIsHeardByItsTypeAndChoosingLightsItAlone)
{
    auto tabs = showTabs("shop");
    std::vector<std::string> heard;
    auto listener = stage->addEventListener(engine::display::Event::TRIGGERED, [&](engine::display::Event& e) {
        heard.push_back(e.target()->name());
        tabs->choose(e.target()->name());
    });
    for (const std::string type : {"armor", "use", "shield", "weapon", "shield"}) {
        SCOPED_TRACE(type);
        tap(tabs->tab(type));
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), type);
        EXPECT_EQ(tabs->chosen(), type);
        for (const auto& other : ItemTypeTabs::types())
            EXPECT_EQ(tabs->tab(other)->isHighlighted(), other == type) << other;
    }
    EXPECT_EQ(heard.size(), 5u) << "one event a tap";

    // A name that is no item type (the shop's mode tabs) leaves the row as it was.
    tabs->choose(ShopScreen::BUTTON_SELL);
    EXPECT_EQ(tabs->chosen(), "shield");
    EXPECT_TRUE(tabs->tab("shield")->isHighlighted());
}

// The tabs go dead under a popup's lock, also when the row is made under it, and come
// back with the last lock.
TEST_F(ItemTypeTabsTest, TabsAreDeadWhileALockIsHeld)
{
    auto lock = InputLock::take();
    auto tabs = showTabs("inventory");
    for (const auto& type : ItemTypeTabs::types())
        EXPECT_FALSE(tabs->tab(type)->enabled()) << type << " made under the lock";
    std::vector<std::string> heard;
    auto listener = stage->addEventListener(engine::display::Event::TRIGGERED,
        [&](engine::display::Event& e) { heard.push_back(e.target()->name()); });
    tap(tabs->tab("use"));
    EXPECT_TRUE(heard.empty()) << "a dead tab was heard";

    lock.release();
    for (const auto& type : ItemTypeTabs::types())
        EXPECT_TRUE(tabs->tab(type)->enabled()) << type << " after the lock";
    tap(tabs->tab("use"));
    EXPECT_EQ(heard, std::vector<std::string>{"use"});

    auto later = InputLock::take();
    for (const auto& type : ItemTypeTabs::types())
        EXPECT_FALSE(tabs->tab(type)->enabled()) << type << " under a later lock";
}
