// The dungeon screen between the battles of a run: the first battle at once, the
// question from the second on, the payout of the whole run with its sheets, leaving
// early, an empty run, and a challenge the run made fail.
#include "src/screens/BattleFixture.h"

#include "engine/display/Button.h"
#include "model/DungeonModel.h"
#include "model/InventoryModel.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/challenges/EscapeChallenge.h"
#include "objects/popup/GamePopupYesNo.h"
#include "screens/DungeonScreen.h"

#include <gtest/gtest.h>

using namespace battlescreen;

namespace {

// Plays a dungeon run with its battles settled by hand, so that what happens between them can be
// checked. A test builds a run with makeRun and opens it with start, then uses winBattle and
// answer to carry it from one battle or question to the next. The test keeps its own pointer to
// the run, so monsterIndex and currentBattleModel show how far the run has got. Payment is read
// from Game::player, and the sheets shown from the fixture's sheets and victoryResult.
class DungeonScreenTest : public BattleScreenFixture {
protected:
    // A run of `count` plain monsters with a known reward.
    std::shared_ptr<model::DungeonModel> makeRun(std::size_t count)
    {
        auto run = std::make_shared<model::DungeonModel>(20, 1);
        // Whatever monsters the model came with are dropped, as are its reward items below, so a
        // test knows exactly what is fought and paid.
        run->monsters.clear();
        for (std::size_t i = 0; i < count; ++i) {
            auto m = std::make_shared<model::characters::Monster>();
            m->specie = "goblin";
            m->maxHealth = m->health = 10;
            run->monsters.push_back(m);
        }
        // Forty gold a monster: a run of three pays 3 * 40 = 120 and an empty one pays 0.
        run->rewardGold = count * 40.0;
        run->rewardExp = 0;
        run->rewardItems.clear();
        return run;
    }

    void start(const std::shared_ptr<model::DungeonModel>& run)
    {
        // The map becomes the active screen first, because the tests expect a finished or
        // abandoned run to come back to it.
        screens->activateScreen<::MapScreen>();
        frames(30);
        screens->activateDungeon(run);
        frames(40);
    }

    // What the battle screen does after a won dungeon battle: straight back.
    void winBattle(const std::shared_ptr<model::DungeonModel>& run)
    {
        // The battle must already have been handed out; a failed assertion here ends only this
        // helper, and the calling test runs on.
        ASSERT_TRUE(run->currentBattleModel);
        EXPECT_EQ(screens->activeScreenName(), "BattleScreen");
        // No blow is struck: the outcome is written into the model before going back, so the
        // battle already counts as won when the dungeon screen returns.
        run->currentBattleModel->monster()->health = 0;
        run->currentBattleModel->isHeroWinner = true;
        screens->activatePrevious();
        frames(40);
    }

    std::shared_ptr<GamePopupYesNo> question() const
    {
        // The small and the large question are separate popups, and either can exist while off the
        // stage, so only one that is showing counts.
        for (bool large : {false, true})
            if (auto popup = popups->yesNoPopup(large); popup && popup->stage())
                return popup;
        return nullptr;
    }

    void answer(bool yes)
    {
        // The button's event is sent directly, so the answer does not depend on where the popup
        // stands. The popup must be showing when this is called.
        auto popup = question();
        ASSERT_TRUE(popup);
        popup->getChildByName(yes ? GamePopupYesNo::BUTTON_YES : GamePopupYesNo::BUTTON_NO)
            ->dispatchEventWith(engine::display::Event::TRIGGERED, true);
        frames(40);
    }
};

TEST_F(DungeonScreenTest, ARunOfThreeAsksBeforeTheSecondAndThirdAndPaysAtTheEnd)
{
    auto run = makeRun(3);
    const unsigned gold = Game::player->gold;
    start(run);
    EXPECT_FALSE(question()) << "the first battle starts at once";
    EXPECT_EQ(run->monsterIndex, 1u);
    // The question after battle 1 is about battle 2, and the one after battle 2 is about battle 3;
    // after each yes, monsterIndex must equal that number.
    for (unsigned next = 2; next <= 3; ++next) {
        winBattle(run);
        EXPECT_EQ(screens->activeScreenName(), "DungeonScreen");
        ASSERT_TRUE(question());
        EXPECT_EQ(question()->textField()->text(), text("Sdungeon_confirm"));
        EXPECT_EQ(Game::player->gold, gold) << "nothing is paid before the end";
        answer(true);
        EXPECT_EQ(run->monsterIndex, next);
    }
    winBattle(run);
    EXPECT_FALSE(question());
    EXPECT_EQ(Game::player->gold, gold + 120);
    EXPECT_EQ(sheets, std::vector<std::string>{"victory"});
    ASSERT_TRUE(victoryResult);
    EXPECT_DOUBLE_EQ(victoryResult->goldEarned, 120);
    EXPECT_TRUE(inStorage("save/save.xml"));
    closeSheet();
    frames(40);
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
}

TEST_F(DungeonScreenTest, NoBeforeTheSecondBattleGoesHomeSavedAndUnpaid)
{
    auto run = makeRun(2);
    const unsigned gold = Game::player->gold;
    start(run);
    winBattle(run);
    // An earlier save would satisfy the check below, so it is removed: a file found afterwards can
    // only have been written since, on the way home.
    std::filesystem::remove(storageDir / "save/save.xml");
    answer(false);
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
    EXPECT_EQ(Game::player->gold, gold);
    EXPECT_TRUE(inStorage("save/save.xml"));
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(run->monsterIndex, 2u) << "the second battle was handed out and not fought";
}

TEST_F(DungeonScreenTest, AnEmptyRunPaysNothingAndShowsTheVictorySheetAtOnce)
{
    auto run = makeRun(0);
    const unsigned gold = Game::player->gold;
    // With no monster to hand out, no battle has to be won and no question answered: the sheet
    // must be up by the time start returns.
    start(run);
    EXPECT_EQ(sheets, std::vector<std::string>{"victory"});
    ASSERT_TRUE(victoryResult);
    EXPECT_DOUBLE_EQ(victoryResult->goldEarned, 0);
    EXPECT_DOUBLE_EQ(victoryResult->expEarned, 0);
    EXPECT_TRUE(victoryResult->items.empty());
    EXPECT_EQ(Game::player->gold, gold);
    closeSheet();
    frames(40);
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
}

TEST_F(DungeonScreenTest, AChallengeThatFailedInTheRunLeavesWithoutASheet)
{
    auto failed = std::make_shared<model::challenges::EscapeChallenge>();
    // The challenge has failed before the run begins. Winning the run must clear it from the
    // player's list, and the victory sheet stays the only one recorded.
    failed->status = "failure";
    Game::player->activeChallenges.push_back(failed);
    auto run = makeRun(1);
    start(run);
    winBattle(run);
    EXPECT_EQ(sheets, std::vector<std::string>{"victory"});
    EXPECT_TRUE(Game::player->activeChallenges.empty());
}


TEST_F(DungeonScreenTest, TheRunsRewardItemsReachTheBagAndTheVictorySheet)
{
    auto& manager = *Game::itemComponentsManager;
    auto sword = manager.getItem("Svessel_longSword", "Smaterial_steel");
    auto potion = std::static_pointer_cast<model::items::Item>(manager.getUseItem("Sitem_potion_health1"));
    auto run = makeRun(1);
    // The same potion object is listed twice, so the sheet must show two pictures for three
    // rewards, with a count of 2 kept under the potion's name.
    run->rewardItems = {sword, potion, potion};
    auto& inventory = *Game::player->inventory;
    const auto stack = inventory.findStack("Sitem_potion_health1");
    // The player may hold no such potion yet, and a missing stack counts as 0.
    const unsigned potionsBefore = stack ? stack->count() : 0;
    start(run);
    winBattle(run);

    ASSERT_TRUE(victoryResult);
    // The sheet folds the potions into one picture with its count.
    EXPECT_EQ(victoryResult->items, (std::vector<std::shared_ptr<model::items::Item>>{sword, potion}));
    EXPECT_EQ(victoryResult->useItemsDict, (std::map<std::string, unsigned>{{"Sitem_potion_health1", 2}}));
    const auto& weapons = inventory.weaponItems;
    // Compares pointers, so the bag must hold this very sword and not another of the same kind.
    EXPECT_TRUE(std::any_of(weapons.begin(), weapons.end(), [&](const auto& e) { return e->item() == sword; }));
    ASSERT_TRUE(inventory.findStack("Sitem_potion_health1"));
    EXPECT_EQ(inventory.findStack("Sitem_potion_health1")->count(), potionsBefore + 2);
}

}

TEST_F(DungeonScreenTest, FightOnIsStillAskedAfterTheExitQuestionIsAnsweredNo)
{
    auto run = makeRun(2);
    start(run);
    winBattle(run);
    ASSERT_TRUE(question());
    const std::string asked = question()->textField()->text();
    // Raised while the run's question is still open, so two questions are up at once and only the
    // upper one is answered no.
    Game::promtForExit();
    frames(2);
    auto exit = popups->exitQuestion();
    ASSERT_TRUE(exit && exit->stage());
    exit->noButton()->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    frames(2);
    EXPECT_FALSE(exit->stage());
    ASSERT_TRUE(question()) << "the run's question is gone: nothing left to tap";
    EXPECT_EQ(question()->textField()->text(), asked);
    // One modal is left, the run's own question; a count of 2 would mean the exit question had not
    // let go of its lock.
    EXPECT_EQ(popups->modalCount(), 1u);
    answer(true);
    EXPECT_EQ(run->monsterIndex, 2u);
    EXPECT_EQ(screens->activeScreenName(), "BattleScreen");
    EXPECT_FALSE(Game::isClosing());
}
