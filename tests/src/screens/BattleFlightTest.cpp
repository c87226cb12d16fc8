// Flight from the battle screen: a boss, a dungeon monster and a guard each refuse it
// with a message of their own and the battle goes on untouched; any other battle asks
// first, and a no leaves it as it was.
#include "src/screens/BattleFixture.h"

#include "objects/characters/HPBreak.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace battlescreen;

namespace {

class BattleFlightTest : public BattleScreenFixture {
protected:
    std::shared_ptr<GamePopup> message() const
    {
        auto popup = popups->messagePopup();
        return popup && popup->stage() ? popup : nullptr;
    }
    std::shared_ptr<GamePopupYesNo> question() const
    {
        for (bool large : {false, true})
            if (auto popup = popups->yesNoPopup(large); popup && popup->stage())
                return popup;
        return nullptr;
    }
};

struct RefusalCase {
    const char* name;
    bool boss, dungeon, guard;
    const char* message;
};

class BattleFlightRefusalTest : public BattleFlightTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BattleFlightRefusalTest, FlightIsRefusedWithItsOwnMessageAndTheBattleGoesOn)
{
    const auto& c = GetParam();
    monster->isBoss = c.boss;
    auto& b = open();
    b.isDungeon = c.dungeon;
    b.isGuardian = c.guard;
    ASSERT_TRUE(screen->isEnabled());
    tapButton(BattleScreen::BUTTON_FLEE);
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->textField()->text(), text(c.message));
    EXPECT_FALSE(question()) << "nothing to answer";
    EXPECT_EQ(b.moves, 0);
    EXPECT_FALSE(b.fledBattle);

    message()->okButton()->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    frames(3);
    EXPECT_FALSE(message());
    EXPECT_TRUE(screen->isEnabled()) << "the fight goes on";
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(screens->activeScreenName(), "BattleScreen");
}

INSTANTIATE_TEST_SUITE_P(Table, BattleFlightRefusalTest,
    ::testing::Values(RefusalCase{"Boss", true, false, false, "Sbattle_escape_boss"},
        RefusalCase{"Dungeon", false, true, false, "Sbattle_escape_dungeon"},
        RefusalCase{"Guard", false, false, true, "Sbattle_escape_guardian"},
        // A dungeon's guard or boss still names the dungeon first.
        RefusalCase{"DungeonBoss", true, true, false, "Sbattle_escape_dungeon"},
        RefusalCase{"GuardBoss", true, false, true, "Sbattle_escape_guardian"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFlightTest, AnOrdinaryBattleAsksAndANoLeavesItAsItWas)
{
    auto& b = open();
    tapButton(BattleScreen::BUTTON_FLEE);
    EXPECT_FALSE(message());
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->textField()->text(), text("Sbattle_escape_question"));
    question()->noButton()->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    frames(3);
    EXPECT_EQ(b.moves, 0);
    EXPECT_FALSE(b.fledBattle);
    EXPECT_TRUE(screen->isEnabled());
}

// The dice say no: the log says so, the monster strikes, the hero loses the health the
// record names and the screen is live again for the next try.
TEST_F(BattleFlightTest, AFailedFlightIsLoggedAsFailedAndTheMonsterStrikes)
{
    auto& b = open();
    b.steps.push_back([](ScriptedBattle& battle) {
        auto record = std::make_shared<EscapeActionResult>();
        record->round = battle.round();
        record->success = false;
        record->monsterDamage = 12;
        record->diceRolsHero = {1};
        record->diceRolsMonster = {5};
        battle.hero()->substractHealth(12);
        return record;
    });
    tapButton(BattleScreen::BUTTON_FLEE);
    ASSERT_TRUE(question());
    question()->yesButton()->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    EXPECT_EQ(b.moves, 1);
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
    EXPECT_NE(log().find(text("Sbatlle_failed_to_flee")), std::string::npos) << log();
    EXPECT_EQ(log().find(text("Sbatlle_fled")), std::string::npos) << log();
    EXPECT_EQ(screen->damageNumber(true)->shownText(), "-12");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "hero:TAKEHIT_NORMAL"), journal.end());
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(screens->activeScreenName(), "BattleScreen");
}

}
