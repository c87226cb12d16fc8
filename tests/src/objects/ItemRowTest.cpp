/*
 * Builds an item row for buying, for selling and for the inventory, each from a stack of five, and
 * checks where the stack's count lands on the picture. The fixture first loads the item tables and
 * the pictures of both screens, since the rows draw on them. Each pass measures the count and the
 * picture's frame in the row's own coordinates and stores the count's offset from the frame. Once
 * all rows are measured, the offsets are compared with those of the first row.
 */
#include "../screens/QuestScreensFixture.h"

#include "model/items/InventoryItem.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemImage.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/shop/ItemPlace.h"
#include "screens/InventoryScreen.h"
#include "screens/ShopScreen.h"
#include "support/TextFit.h"

using engine::display::Rectangle;

namespace {

// Edges that touch count as inside, so a text exactly as large as its frame passes.
bool inside(const Rectangle& inner, const Rectangle& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

}

class ItemRowTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        Game::itemComponentsManager->load();
        // The screens are locals that serve to name the assets to load; neither is put on the
        // stage.
        ShopScreen shop;
        loadAssetsOf(shop);
        InventoryScreen inventory;
        loadAssetsOf(inventory);
    }
};

// A stack's count stands over its picture, inside the picture's frame, in the outlined
// face that reads on any picture; the same place in the shop's and the inventory's rows.
TEST_F(ItemRowTest, AStacksCountIsDrawnOverItsPictureInsideTheFrame)
{
    // Stops the test before front() is called on an empty list, which would be undefined
    // behaviour.
    ASSERT_FALSE(Game::itemComponentsManager->useItems.empty());
    auto potion = Game::itemComponentsManager->useItems.front();
    struct Case {
        const char* row;
        // Hands every row back as the common base, so one table can hold two unrelated
        // constructors and both shop modes.
        std::function<std::shared_ptr<objects::ItemRow>(std::shared_ptr<model::items::InventoryItem>)> make;
    };
    const Case cases[] = {
        {"shop, buying", [](auto entry) { return std::make_shared<objects::shop::ItemPlace>(entry, true); }},
        {"shop, selling", [](auto entry) { return std::make_shared<objects::shop::ItemPlace>(entry, false); }},
        {"inventory", [](auto entry) { return std::make_shared<objects::inventory::ItemPlace>(entry); }},
    };
    std::vector<Rectangle> placesInFrame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto row = c.make(model::items::InventoryItem::createFromUseItem(potion, 5));
        stage->addChild(row);
        const auto& count = row->countText();
        ASSERT_TRUE(count && row->picture());
        EXPECT_EQ(count->plainText(), "5");
        EXPECT_TRUE(textfit::isShown(*count));
        // Drawn after the picture, its frame among it, so nothing of the picture covers it.
        EXPECT_GT(row->getChildIndex(*count), row->getChildIndex(*row->picture()));
        EXPECT_EQ(count->fontName(), Assets::FontRumpelBorderName);
        ASSERT_TRUE(row->picture()->frame());
        // Count and frame may have different parents, so both are brought into the row's space
        // before they are compared.
        const Rectangle frame = row->picture()->frame()->getBounds(row.get());
        const Rectangle text = count->transformationMatrixTo(row.get()).applyToRect(count->textBounds());
        EXPECT_FALSE(text.isEmpty());
        EXPECT_TRUE(inside(text, frame)) << "count at (" << text.x << ", " << text.y << ") - (" << text.right() << ", "
                                         << text.bottom() << "), frame (" << frame.x << ", " << frame.y << ") - ("
                                         << frame.right() << ", " << frame.bottom() << ")";
        // Big enough to read at half scale, and clear of the row's other words.
        EXPECT_GE(text.height, 14.f);
        EXPECT_TRUE(textfit::faults(row).empty()) << textfit::joined(textfit::faults(row));
        // Offsets are taken from the frame's corner, so rows that place their picture differently
        // still compare: a frame at x 10 with text at x 14 gives 4.
        placesInFrame.push_back({text.x - frame.x, text.y - frame.y, text.width / frame.width, text.height / frame.height});
        row->removeFromParent();
        row->dispose();
    }
    // A failed ASSERT leaves the test, so here there is one entry per case and the index also fits
    // cases. Entry 0 is the reference.
    for (std::size_t i = 1; i < placesInFrame.size(); ++i) {
        EXPECT_NEAR(placesInFrame[i].x, placesInFrame[0].x, 1.f) << cases[i].row << " against " << cases[0].row;
        EXPECT_NEAR(placesInFrame[i].y, placesInFrame[0].y, 1.f) << cases[i].row << " against " << cases[0].row;
    }
}
