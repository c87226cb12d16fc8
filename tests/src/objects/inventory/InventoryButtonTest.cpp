/*
 * Checks that an inventory button's additive highlight shows and hides with the highlighted flag,
 * first for the picture the button is built with and then for one assigned in its place.
 */
#include "src/screens/ShellFixture.h"

#include "objects/inventory/InventoryButton.h"

using objects::inventory::InventoryButton;

class InventoryButtonTest : public ShellFixture {};

TEST_F(InventoryButtonTest, HighlightFollowsTheFlagWhateverThePicture)
{
    auto tab = std::make_shared<InventoryButton>("controls/button_shop");
    stage->addChild(tab);
    auto standard = tab->image_highlight();
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->parent(), tab);
    // The last child is drawn after its siblings, so this index puts the glow on top.
    EXPECT_EQ(tab->getChildIndex(*standard), tab->numChildren() - 1) << "over the picture";
    EXPECT_EQ(standard->blendMode(), engine::display::BlendMode::Additive);
    EXPECT_FALSE(standard->visible());
    tab->setIsHighlighted(true);
    EXPECT_TRUE(standard->visible());

    // The shop's own highlight replaces the standard one and shows at once.
    auto own = Assets::createImage("controls/button_highlight");
    // The flag is still true from the call above, so the new picture must take its visibility from
    // the flag when assigned, without another setIsHighlighted().
    tab->setImage_highlight(own);
    EXPECT_FALSE(standard->parent());
    EXPECT_EQ(own->parent(), tab);
    EXPECT_TRUE(own->visible());
    EXPECT_EQ(own->blendMode(), engine::display::BlendMode::Additive);
    tab->setIsHighlighted(false);
    EXPECT_FALSE(own->visible());
    EXPECT_FLOAT_EQ(tab->scaleWhenDown(), 0.95f);
    EXPECT_FLOAT_EQ(tab->alphaWhenDisabled(), 1);
}
