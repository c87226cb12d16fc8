/*
 * Checks what the main model does once a battle is over: pay or toll, experience, loot, quests,
 * challenges, the hero's look, the way back to town and the save. A test sets up the player,
 * builds a finished battle with the fixture's battle() and passes it to onBattleDone(), then
 * compares the returned BattleResult with the state of the player and the map. The same outcome
 * can follow different rules, depending on the reaper flag, the quests held and the species
 * beaten. Two tests leave the main model aside and check how a DungeonModel is filled and how it
 * hands out its battles.
 */
#include "src/model/WorldFixture.h"

#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/DungeonModel.h"
#include "model/Effect.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

using model::battle::BattleResult;

namespace {

// Puts the hero on explored tile 50 with a town behind him at 40, the place a defeat sends him to.
// The fixture's road has another town at 13.
class Aftermath : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        layRoad({{40, -1}});
        player().globalPosition = 50;
        explore(50);
    }
    std::shared_ptr<BattleResult> done(const std::shared_ptr<model::battle::BattleModel>& battle)
    {
        // Forgets earlier saves first, so saveWritten() afterwards speaks of onBattleDone() alone.
        forgetSave();
        return mainModel().onBattleDone(battle);
    }
    template <class Quest>
    bool holds()
    {
        // A dynamic cast finds the quest by its class, wherever it stands in the list; a class
        // derived from Quest would count as well.
        for (const auto& quest : player().activeQuests)
            if (std::dynamic_pointer_cast<Quest>(quest))
                return true;
        return false;
    }
    static std::string text(const std::string& key) { return Utils::getLocalizedString(key); }
};

}

TEST_F(Aftermath, VictoryPaysGoldExperienceAndLoot)
{
    const unsigned gold = player().gold;
    const std::size_t items = player().inventory->allItems.size();
    auto result = done(battle("goblin", 1, true));
    EXPECT_EQ(result->goldEarned, 10);
    EXPECT_EQ(player().gold, gold + 10);
    EXPECT_EQ(result->expEarned, 2);
    EXPECT_EQ(result->levelUps, 0);
    // The first level-up takes 6 experience, and the goblin has just paid 2 of it, which leaves 4.
    EXPECT_EQ(result->expToLevelUp, 6 - 2);
    EXPECT_GE(result->items.size(), 1u);
    EXPECT_GT(player().inventory->allItems.size(), items);
    EXPECT_TRUE(saveWritten());
    EXPECT_EQ(mainModel().recentBattle->monster()->specie, "goblin");
}

TEST_F(Aftermath, FlightListsNothingAndOnlySaysSo)
{
    auto escape = std::make_shared<model::challenges::EscapeChallenge>();
    // Two flights already counted, so this one completes the challenge. It turns to "success" but
    // is neither reported in the result nor dropped from the player's list.
    escape->currentCount = 2;
    player().activeChallenges.push_back(escape);
    auto result = done(battle("goblin", 1, false, true));
    EXPECT_TRUE(result->fledBattle);
    EXPECT_EQ(result->messages, std::vector<std::string>{text("Smodel_fled")});
    EXPECT_TRUE(result->completedChallenges.empty());
    EXPECT_EQ(escape->status, "success");
    EXPECT_EQ(player().activeChallenges.size(), 1u); // listed by the next step
    EXPECT_TRUE(saveWritten());
}

TEST_F(Aftermath, BeatingTheAwaitedReaper)
{
    mainModel().reaperAwaits = true;
    auto kill = std::make_shared<model::quests::KillAnyMonstersQuest>();
    // A count of 1 lets this single win finish the quest, so the test can tell a completed quest
    // from the story quest that is newly given.
    kill->count = 1;
    player().activeQuests.push_back(kill);
    auto result = done(battle("reaper", 6, true));
    // Further messages may follow, but the two about the reaper come first and in this order.
    ASSERT_GE(result->messages.size(), 2u);
    EXPECT_EQ(result->messages[0], text("Smodel_new_monumental_2"));
    EXPECT_EQ(result->messages[1], text("Smodel_killed_true_reaper"));
    EXPECT_EQ(result->completedQuests, std::vector<std::shared_ptr<model::quests::BaseQuest>>{kill});
    EXPECT_TRUE(holds<model::quests::ThirdMonumentalQuest>());
    EXPECT_FALSE(mainModel().reaperAwaits);
    EXPECT_TRUE(player().killedTrueReaper);
    EXPECT_EQ(player().skinName, "reaper");
    // The road laid in SetUp has no boss at 250; the story step puts it there.
    EXPECT_EQ(Game::mapModel->getTile(250)->type, "boss");
}

TEST_F(Aftermath, LosingToTheAwaitedReaperStealsTheEssence)
{
    mainModel().reaperAwaits = true;
    // An ordinary death takes 3 of 10 gold, so a toll on 100 would show. Losing to the awaited
    // reaper costs no gold, only the look and the flag, and brings the second story quest.
    player().gold = 100;
    auto result = done(battle("reaper", 6, false));
    EXPECT_EQ(result->deathToll, 0);
    EXPECT_EQ(player().gold, 100u);
    EXPECT_EQ(result->messages,
        (std::vector<std::string>{text("Smodel_essence_stolen"), text("Stown_second_monumental")}));
    EXPECT_EQ(player().skinName, "skeleton");
    EXPECT_TRUE(holds<model::quests::SecondMonumentalQuest>());
    EXPECT_FALSE(mainModel().reaperAwaits);
    EXPECT_EQ(Game::mapModel->getTile(250)->type, "boss"); // made before the return to town
    EXPECT_EQ(player().globalPosition, 40u);
}

TEST_F(Aftermath, StoryQuestsRestoreTheLookAndEnableBosses)
{
    // The look and quest that a defeat by the awaited reaper leaves behind, set by hand. The
    // reaper flag stays off, so it is the held quest that gives this win its meaning.
    player().skinName = "skeleton";
    player().activeQuests.push_back(std::make_shared<model::quests::SecondMonumentalQuest>());
    auto second = done(battle("reaper", 3, true));
    EXPECT_EQ(player().skinName, "");
    EXPECT_TRUE(holds<model::quests::ThirdMonumentalQuest>());
    EXPECT_FALSE(holds<model::quests::SecondMonumentalQuest>());
    EXPECT_EQ(second->messages.front(), text("Smodel_essence_restored"));

    // Carries on with the quest the first win handed over: beating the wraith completes it and
    // switches the bosses on.
    auto third = done(battle("wraith", 3, true));
    EXPECT_TRUE(player().bossesEnabled);
    EXPECT_EQ(third->messages, std::vector<std::string>{text("Smodel_punishers")});
    EXPECT_EQ(third->completedQuests.size(), 1u);
}

TEST_F(Aftermath, ThePunisherPaysAnExtraMagicItem)
{
    const std::size_t entries = player().inventory->allItems.size();
    auto result = done(battle("eric", 4, true));
    EXPECT_EQ(result->messages, std::vector<std::string>{text("Smodel_killed_erik")});
    ASSERT_GE(result->items.size(), 2u); // the loot, then the prize
    const auto& prize = result->items.back();
    // The prize carries a postfix, has the monster's level of 4 and is equipment, not a use item.
    EXPECT_TRUE(prize->postfix);
    EXPECT_EQ(prize->level, 4u);
    EXPECT_NE(prize->type(), "use");
    // Every item on the victory sheet is in the bag, the prize as its own entry.
    auto owned = [&](const std::shared_ptr<model::items::Item>& item) {
        // Loot passes by full name as well as by identity, because the bag may hold it under
        // another object of the same name. The prize gets a stricter check below: its very object
        // must have an entry.
        return std::any_of(player().inventory->allItems.begin(), player().inventory->allItems.end(),
            [&](const auto& entry) { return entry->item() == item || entry->item()->fullName() == item->fullName(); });
    };
    for (const auto& item : result->items)
        EXPECT_TRUE(owned(item)) << item->fullName();
    EXPECT_TRUE(std::any_of(player().inventory->allItems.begin(), player().inventory->allItems.end(),
        [&](const auto& entry) { return entry->item() == prize; }));
    EXPECT_GT(player().inventory->allItems.size(), entries);
}

TEST_F(Aftermath, DeathTakesItsTollAndReturnsToTheLastTown)
{
    struct Case { unsigned gold, toll; };
    // The toll is a share of the purse in whole gold: 2 loses 1 and 10 loses 3, while 1 and 0 lose
    // nothing, so the subtraction cannot pass below zero.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{10, 3}, Case{0, 0}}) {
        player().gold = c.gold;
        // The round before left the hero at 40, and a death there would send him on to 13, so each
        // round puts him back.
        player().globalPosition = 50;
        // A lasting effect to show that death clears the list, just as it restores full health.
        player().effects.push_back(std::make_shared<model::Effect>("HpDown", 1, 3));
        auto result = done(battle("goblin", 1, false));
        EXPECT_EQ(result->deathToll, c.toll) << c.gold;
        EXPECT_EQ(player().gold, c.gold - c.toll) << c.gold;
        EXPECT_EQ(player().globalPosition, 40u);
        EXPECT_TRUE(player().effects.empty());
        EXPECT_EQ(player().hero()->health, player().hero()->actualMaxHealth());
        EXPECT_FALSE(mainModel().shopItems.empty()); // restocked at the town
        EXPECT_TRUE(saveWritten());
    }
    // From the town itself the hero goes to the town before it.
    player().globalPosition = 40;
    // A town does not count as its own way back: the search starts behind the hero's tile, so 40
    // leads to 13.
    done(battle("goblin", 1, false));
    EXPECT_EQ(player().globalPosition, 13u);
}

TEST_F(Aftermath, DeathWithNoTownBehindIsAnError)
{
    // Tile 1 lies before the first town at 13. The error has to come before the hero is moved or
    // the game saved, so the stored state stays usable.
    player().globalPosition = 1;
    forgetSave();
    EXPECT_THROW(mainModel().onBattleDone(battle("goblin", 1, false)), engine::Error);
    EXPECT_FALSE(saveWritten());
    EXPECT_EQ(player().globalPosition, 1u);
}

TEST_F(Aftermath, DyingInTheReapersLookLosesIt)
{
    // An everyday defeat in this look clears it to the empty name and says so, where losing to the
    // awaited reaper gives the skeleton's look.
    player().killedTrueReaper = true;
    player().skinName = "reaper";
    auto result = done(battle("goblin", 1, false));
    EXPECT_EQ(player().skinName, "");
    EXPECT_EQ(result->messages, std::vector<std::string>{text("Smodel_essence_escaped")});
}

TEST_F(Aftermath, DungeonLineHoldsEveryOrdinarySpeciesOfTheLevel)
{
    for (unsigned level : {1u, 5u, 20u}) {
        model::DungeonModel run(50, level);
        unsigned expected = 0;
        // Counts the expected line from the species table: no bosses, and nothing whose minimum
        // level is above the dungeon's.
        for (const auto& monster : model::characters::Monster::getMonsters())
            if (!monster->isBoss && monster->minLevel <= level)
                ++expected;
        EXPECT_EQ(run.monsters.size(), expected) << level;
        double gold = 0, exp = 0;
        for (const auto& monster : run.monsters) {
            EXPECT_FALSE(monster->isBoss);
            EXPECT_EQ(monster->level, level);
            gold += mechanics::ExpMechanics::getGoldForMonster(monster->level + 2);
            exp += mechanics::ExpMechanics::getExpForMonsterLevel(monster->level + 1);
        }
        EXPECT_EQ(run.rewardGold, gold);
        EXPECT_EQ(run.rewardExp, exp);
        // One to four items per monster, so a line of 5 would give 5 to 20.
        EXPECT_GE(run.rewardItems.size(), run.monsters.size());
        EXPECT_LE(run.rewardItems.size(), 4 * run.monsters.size());
    }
    // Each monster of level L pays a level L + 2 monster's gold and a level L + 1
    // monster's experience: 65 and 6 at level 1, 323 and 15 at level 2.
    struct Pay { unsigned level; double gold, exp; };
    // The loop above calls the same formulas as the model and would follow a change in them; these
    // fixed sums would not. With 3 monsters at level 1 the gold is 3 x 65 = 195.
    for (const Pay& p : {Pay{1, 65, 6}, Pay{2, 323, 15}}) {
        model::DungeonModel run(50, p.level);
        // An empty line would make both products zero and let the sums pass without proving
        // anything.
        ASSERT_FALSE(run.monsters.empty());
        EXPECT_EQ(run.rewardGold, p.gold * run.monsters.size()) << p.level;
        EXPECT_EQ(run.rewardExp, p.exp * run.monsters.size()) << p.level;
    }
}

TEST_F(Aftermath, DungeonHandsOutEachBattleOnce)
{
    model::DungeonModel run(50, 3);
    ASSERT_GE(run.monsters.size(), 2u);
    const double gold = run.rewardGold;
    // A call takes the monster at monsterIndex and then moves the index on, so after two calls it
    // reads 2 and the second battle is against monsters[1].
    auto first = run.getBattleModel();
    auto second = run.getBattleModel();
    EXPECT_EQ(run.monsterIndex, 2u);
    EXPECT_EQ(run.currentBattleModel, second);
    EXPECT_TRUE(second->isDungeon);
    EXPECT_EQ(second->monster(), run.monsters[1]);
    while (run.monsterIndex < run.monsters.size())
        run.getBattleModel();
    auto last = run.currentBattleModel;
    // Past the end the call returns null and leaves currentBattleModel on the last battle. The
    // reward stays what it was when the run was made.
    EXPECT_EQ(run.getBattleModel(), nullptr);
    EXPECT_EQ(run.currentBattleModel, last);
    EXPECT_EQ(run.rewardGold, gold);
}

namespace {

using Challenge = std::shared_ptr<model::challenges::BaseChallenge>;

// Three challenges a battle treats apart: one still running after a win, one any
// outcome but a flight fails, and one a win completes.
std::vector<Challenge> holdThreeChallenges(model::Player& player)
{
    auto running = std::make_shared<model::challenges::StayAliveChallenge>();
    // Far above a single win, so the challenge stays open and reads "1 / 100" afterwards.
    running->count = 100;
    auto failing = std::make_shared<model::challenges::EscapeChallenge>();
    auto finishing = std::make_shared<model::challenges::NoTownBattleChallenge>();
    // One short of its count, so the next win completes it.
    finishing->currentCount = finishing->count - 1;
    player.activeChallenges = {running, failing, finishing};
    // Returns a copy of the list that shares the challenges. The tests can still read the status
    // of those that onBattleDone() drops from the player.
    return player.activeChallenges;
}

}

TEST_F(Aftermath, AVictoryListsTheChallengesItFinishedAndKeepsTheRunningOne)
{
    const auto held = holdThreeChallenges(player());
    auto result = done(battle("goblin", 1, true));
    // The finished list holds failures as well as successes, in the order the player held them;
    // just the running challenge stays with him.
    EXPECT_EQ(result->completedChallenges, (std::vector<Challenge>{held[1], held[2]}));
    EXPECT_EQ(held[1]->status, "failure");
    EXPECT_EQ(held[2]->status, "success");
    EXPECT_EQ(player().activeChallenges, std::vector<Challenge>{held[0]});
    EXPECT_EQ(held[0]->progress(), "1 / 100");
}

TEST_F(Aftermath, ADefeatListsEveryChallengeItFailed)
{
    const auto held = holdThreeChallenges(player());
    // A defeat fails all three, even the one that was a single win from its goal.
    auto result = done(battle("goblin", 1, false));
    EXPECT_EQ(result->completedChallenges, held); // in the player's order
    EXPECT_TRUE(player().activeChallenges.empty());
}
