// Using a consumable from the inventory: the lists are drawn again and the stack still
// there keeps both its selection and its highlight; the other stacks stay unlit.
#include "InventoryFixture.h"

#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/inventory/ItemsContainer.h"
#include "screens/InventoryScreen.h"

namespace {

class InventoryUseTest : public InventoryFixture {
protected:
    // Adds the item one at a time and leaves the stacking to the model: three calls with one name
    // give a single stack of 3.
    static void carry(const char* name, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i)
            Game::player->inventory->addItem(Game::itemComponentsManager->getUseItem(name));
    }
};

TEST_F(InventoryUseTest, TheUsedStackKeepsItsSelectionAndHighlight)
{
    Game::player->hero()->health = 1;
    carry("Sitem_potion_health1", 3);
    // The second kind of potion is the control: it must stay unselected when the lists are
    // redrawn.
    carry("Sitem_potion_health2", 1);
    auto screen = show<InventoryScreen>();
    ASSERT_TRUE(screen);
    tap(screen->tab("use"));
    // Searches by name in the current rows and gives null when none matches. Rows are replaced
    // when the lists are redrawn, so a row found before a use must not be examined after it.
    auto find = [&](const char* name) -> std::shared_ptr<objects::inventory::ItemPlace> {
        for (const auto& row : screen->list("use")->itemPlaces())
            if (row->item()->item()->name() == name)
                return row;
        return nullptr;
    };
    auto row = find("Sitem_potion_health1");
    ASSERT_TRUE(row);
    // The stack is selected first, since the use button by itself selects nothing.
    tap(row->nameText());
    ASSERT_TRUE(row->isSelected());
    ASSERT_TRUE(row->useButton());
    tap(row->useButton());

    EXPECT_GT(Game::player->hero()->health, 1u);
    // A fresh lookup gets the redrawn row. Its count is 3 - 1 = 2, and the flag, the highlight and
    // the screen's selection must agree on it.
    auto after = find("Sitem_potion_health1");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->item()->count(), 2u);
    EXPECT_TRUE(after->isSelected());
    EXPECT_TRUE(after->highlight()->visible());
    EXPECT_EQ(screen->selection(), after->item()->item());
    auto other = find("Sitem_potion_health2");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isSelected());
    EXPECT_FALSE(other->highlight()->visible());
}

}
