// The town's button bar: each named button leads to its own screen, and nothing else
// happens on the way (no message, no second switch).
#include "QuestScreensFixture.h"

#include "objects/town/TownInterface.h"
#include "objects/town/TownSpeech.h"
#include "screens/TownScreen.h"

namespace {

// A plain screen standing in for each place the town leads to.
class Elsewhere : public BaseScreen {};

class TownButtonsTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        GameStage::screenManager->registerScreen("TownScreen",
            [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<TownScreen>()); });
        for (const char* name :
            {"ShopScreen", "QuestGiverScreen", "TeleportScreen", "MapScreen", "QuestsScreen", "InventoryScreen"})
            GameStage::screenManager->registerScreen(name, [this, name] {
                made.push_back(name);
                return std::make_shared<Elsewhere>();
            });
    }

    // The names of the stand-ins made, in order.
    std::vector<std::string> made;
};

TEST_F(TownButtonsTest, EachButtonOfTheBarLeadsToItsOwnScreen)
{
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{TownInterface::BUTTON_SHOP, "ShopScreen"},
             Case{TownInterface::BUTTON_QUESTGIVER, "QuestGiverScreen"},
             Case{TownInterface::BUTTON_ANKH, "TeleportScreen"}, Case{TownInterface::BUTTON_RETURN, "MapScreen"},
             Case{TownInterface::BUTTON_QUESTS, "QuestsScreen"},
             Case{TownInterface::BUTTON_INVENTORY, "InventoryScreen"}}) {
        SCOPED_TRACE(c.button);
        auto town = show<TownScreen>();
        ASSERT_TRUE(town);
        runUntil([&] { return !town->speech()->isSpeaking(); });
        made.clear();
        tap(town->buttons()->getChildByName(c.button));
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        EXPECT_EQ(made, std::vector<std::string>{c.screen});
        EXPECT_TRUE(std::dynamic_pointer_cast<Elsewhere>(GameStage::screenManager->activeScreen()));
        EXPECT_FALSE(shownMessage());
    }
}

}
