/*
 * Fills the shop's item list with generated goods and checks how far it scrolls and how it is
 * sorted. The expected positions follow from rows 127 high in a window of 445.5.
 */
#include "../../screens/MenuFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "model/items/InventoryItem.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/Item.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/ShopScreen.h"

using objects::shop::ItemsContainer;

class ShopListTest : public MenuFixture {
protected:
    std::shared_ptr<ItemsContainer> makeList(std::size_t rows)
    {
        // Needed just to have its assets loaded; it is gone when makeList() returns, while the
        // list lives on.
        ShopScreen screen;
        loadAssetsOf(screen);
        Game::itemComponentsManager->load();
        auto list = std::make_shared<ItemsContainer>(true);
        stage->addChild(list);
        ItemsContainer::Entries entries;
        // The levels run 1, 2, 3, 4 and start over.
        for (std::size_t i = 0; i < rows; ++i)
            entries.push_back(std::make_shared<model::items::InventoryItem>(
                Game::itemComponentsManager->generateItemByLevel(1 + unsigned(i % 4))));
        list->addItems(entries);
        return list;
    }
};

TEST_F(ShopListTest, ShortListsStayPutAndTheFifthOfTenScrollsToTheWindowBottom)
{
    struct Case {
        std::size_t rows;
        std::size_t target;
        double lowerBound;
        float restingY;
    };
    // A list that fits its window cannot be dragged (its bounds meet at 0).
    for (const Case& c : {Case{0, 0, 0, 0}, Case{3, 2, 0, 0}, Case{10, 4, 445.5 - 1270, -189.5f}}) {
        auto list = makeList(c.rows);
        ASSERT_EQ(list->itemPlaces().size(), c.rows);
        // Ten rows take 1270, so the strip may move up by 824.5. Three take 381 and fit.
        EXPECT_DOUBLE_EQ(list->scroller()->lowerBoundY, c.lowerBound) << c.rows << " rows";
        EXPECT_DOUBLE_EQ(list->scroller()->upperBoundY, 0);
        if (c.rows > 0)
            list->scrollToItemPlace(list->itemPlaces()[c.target]);
        advance(500);
        // The fifth row ends at 5 * 127 = 635, and 445.5 - 635 = -189.5 brings that edge to the
        // window's bottom.
        EXPECT_FLOAT_EQ(list->strip()->y(), c.restingY) << c.rows << " rows";
        list->removeFromParent();
        list->dispose();
    }
}

TEST_F(ShopListTest, RefillingKeepsOnlyTheNewRowsMostValuableFirst)
{
    auto list = makeList(6);
    ItemsContainer::Entries entries;
    for (unsigned level : {1u, 6u, 3u})
        entries.push_back(std::make_shared<model::items::InventoryItem>(
            Game::itemComponentsManager->generateItemByLevel(level)));
    // Replaces the six rows and sorts `entries` itself, so the order in which the levels were
    // pushed is lost.
    list->addItems(entries);
    ASSERT_EQ(list->itemPlaces().size(), 3u);
    EXPECT_EQ(list->strip()->numChildren(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list->itemPlaces()[i]->item(), entries[i]) << "the caller's list is sorted like the rows";
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_GE(entries[i - 1]->item()->fullGoldValue(), entries[i]->item()->fullGoldValue());
}
