/*
 * Plays battles from the world fixture and passes them, or map tiles, to the challenges, then
 * checks status, progress text and the player's counters. Scripted random values fix the draws
 * behind rewards, targets and the choice of a new challenge. Several tests depend on when script()
 * is called, because a battle or a constructor may draw as well.
 */
#include "src/model/WorldFixture.h"

#include "model/challenges/BaseChallenge.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/NoUseItemsBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"
#include "model/items/Item.h"

#include <pugixml.hpp>

using namespace model::challenges;

namespace {

enum class Outcome { Won, Fled, Lost };

class Challenges : public WorldFixture {
protected:
    // A lost battle is the one with both the won and the fled flag false. Health is reset first so
    // that a hero beaten in one battle of a series can fight the next.
    std::shared_ptr<model::battle::BattleModel> fight(Outcome outcome, unsigned usedItems = 0)
    {
        player().hero()->resetHealth();
        return battle("goblin", 1, outcome == Outcome::Won, outcome == Outcome::Fled, usedItems);
    }
};

}

TEST_F(Challenges, EachReadsTheBattleByItsRule)
{
    struct Case {
        std::string name;
        std::vector<Outcome> battles;
        // Applies to each battle of the case, not to their sum.
        unsigned usedItems;
        std::string status;
    };
    using O = Outcome;
    // The pairs of cases mark the edges of each rule. Two escapes leave EscapeChallenge open, the
    // third completes it, and a win breaks it. UseItemChallenge wants exactly three items in one
    // battle: 2 and 4 both fail, while 3 succeeds even in a lost battle. NoTownBattleChallenge
    // accepts an escape, but a defeat ends it.
    const std::vector<Case> cases{
        {"model.challenges::EscapeChallenge", {O::Fled, O::Fled}, 0, "inProgress"},
        {"model.challenges::EscapeChallenge", {O::Fled, O::Fled, O::Fled}, 0, "success"},
        {"model.challenges::EscapeChallenge", {O::Fled, O::Won}, 0, "failure"},
        {"model.challenges::NoUseItemsBattleChallenge", {O::Won, O::Won, O::Won, O::Won, O::Won}, 0, "success"},
        {"model.challenges::NoUseItemsBattleChallenge", {O::Won}, 1, "failure"},
        {"model.challenges::NoUseItemsBattleChallenge", {O::Lost}, 0, "failure"},
        {"model.challenges::NoTownBattleChallenge", {O::Won, O::Fled, O::Won, O::Won, O::Fled}, 0, "success"},
        {"model.challenges::NoTownBattleChallenge", {O::Won, O::Lost}, 0, "failure"},
        {"model.challenges::UseItemChallenge", {O::Lost}, 3, "success"},
        {"model.challenges::UseItemChallenge", {O::Won}, 2, "failure"},
        {"model.challenges::UseItemChallenge", {O::Won}, 4, "failure"},
        {"model.challenges::StayAliveChallenge", {O::Won, O::Fled}, 0, "inProgress"},
        {"model.challenges::StayAliveChallenge", {O::Won, O::Lost}, 0, "failure"},
    };
    for (const Case& c : cases) {
        // A new challenge for each case, since status and count carry over from battle to battle.
        auto challenge = ChallengeFactory::create(c.name);
        for (Outcome outcome : c.battles)
            challenge->updateByEncounter(*fight(outcome, c.usedItems));
        EXPECT_EQ(challenge->status, c.status) << c.name << " after " << c.battles.size();
    }
}

TEST_F(Challenges, SuccessPaysItemsGoldAndCounts)
{
    player().hero()->level = 3;
    EscapeChallenge challenge;
    // Two of the three escapes are already counted, so the single battle below completes the
    // challenge.
    challenge.currentCount = 2;
    const unsigned gold = player().gold;
    // Gold, reward and item count are read before the update, which changes the player.
    const unsigned reward = challenge.rewardGold();
    const std::size_t items = player().inventory->allItems.size();
    // The battle is fought before script() so that its own draws cannot use up the values meant
    // for the reward.
    auto fled = fight(Outcome::Fled);
    script({0.99}, 3); // three reward items
    challenge.updateByEncounter(*fled);
    EXPECT_EQ(challenge.status, "success");
    EXPECT_EQ(challenge.rewardItems.size(), 3u);
    // Reward items take the hero's level, set to 3 above.
    for (const auto& item : challenge.rewardItems)
        EXPECT_EQ(item->level, 3u);
    EXPECT_EQ(player().inventory->allItems.size(), items + 3);
    EXPECT_EQ(player().gold, gold + reward);
    EXPECT_EQ(player().challengesCompleted, 1u);
    EXPECT_EQ(player().challengesFailed, 0u);
}

TEST_F(Challenges, AFinishedChallengeIgnoresLaterNews)
{
    EscapeChallenge challenge;
    challenge.currentCount = 2;
    challenge.updateByEncounter(*fight(Outcome::Fled));
    ASSERT_EQ(challenge.status, "success");
    // A defeat would fail an open EscapeChallenge; here neither the status nor either counter may
    // move.
    challenge.updateByEncounter(*fight(Outcome::Lost)); // it stays listed until the next step
    EXPECT_EQ(challenge.status, "success");
    EXPECT_EQ(player().challengesFailed, 0u);
    EXPECT_EQ(player().challengesCompleted, 1u);

    NoTownBattleChallenge town;
    town.updateByTile(model::MapTileModel(13, model::MapTileModel::checkpointCode, 0));
    EXPECT_EQ(town.status, "failure");
    EXPECT_EQ(player().challengesFailed, 1u);
    // The same town again: a challenge that has already failed must not be counted as failed
    // twice.
    town.updateByTile(model::MapTileModel(13, model::MapTileModel::checkpointCode, 0));
    EXPECT_EQ(player().challengesFailed, 1u);
}

TEST_F(Challenges, NoTownFailsOnATownOnly)
{
    NoTownBattleChallenge challenge;
    // This tile has 0 where the town below has checkpointCode, so it leaves the challenge open.
    challenge.updateByTile(model::MapTileModel(5, 0, 3));
    EXPECT_EQ(challenge.status, "inProgress");
    challenge.updateByTile(model::MapTileModel(13, model::MapTileModel::checkpointCode, 0));
    EXPECT_EQ(challenge.status, "failure");
}

TEST_F(Challenges, StayAliveDrawsItsTargetButALoadedOneKeepsItsOwn)
{
    // The results fit 3 + floor(draw * 5): 0.5 gives 3 + 2 = 5 and 0.99 gives 3 + 4 = 7, so
    // targets run from 3 to 7.
    for (const auto& [draw, target] : std::vector<std::pair<double, uint32_t>>{{0.0, 3}, {0.5, 5}, {0.99, 7}}) {
        script({draw});
        EXPECT_EQ(StayAliveChallenge().count, target) << draw;
    }
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("challenge");
    node.append_attribute("status") = "inProgress";
    node.append_attribute("count") = 6;
    node.append_attribute("currentCount") = 2;
    // The constructor still draws a target, 3 for this value; loadFromXml must then replace it
    // with the stored 6.
    script({0.0});
    StayAliveChallenge loaded;
    loaded.loadFromXml(node);
    EXPECT_EQ(loaded.count, 6u);
    EXPECT_EQ(loaded.progress(), "2 / 6");
}

TEST_F(Challenges, GenerateRandomSkipsTheClassesHeld)
{
    // Three classes held leave two to choose from, so a draw below one half takes the first and
    // one above takes the second. The held challenges are built before script(), because
    // StayAliveChallenge draws in its constructor.
    player().activeChallenges = {std::make_shared<StayAliveChallenge>(), std::make_shared<EscapeChallenge>(),
        std::make_shared<UseItemChallenge>()};
    script({0.2});
    EXPECT_EQ(BaseChallenge::generateRandom()->questType(), "NoUseItemsBattleChallenge");
    script({0.7});
    EXPECT_EQ(BaseChallenge::generateRandom()->questType(), "NoTownBattleChallenge");

    player().activeChallenges.clear();
    // With every registered class held there is no candidate left, and that is an error, not a
    // null result.
    for (const std::string& name : ChallengeFactory::qualifiedNames())
        player().activeChallenges.push_back(ChallengeFactory::create(name));
    EXPECT_THROW(BaseChallenge::generateRandom(), engine::Error);
}

TEST_F(Challenges, TextsAndFactory)
{
    UseItemChallenge useItems;
    EXPECT_EQ(useItems.progress(), "(0 / 1)");
    EscapeChallenge escape;
    EXPECT_EQ(escape.progress(), "0 / 3");
    // The placeholder must have been filled in by the time the name is returned.
    EXPECT_EQ(escape.name().find("{0}"), std::string::npos);
    EXPECT_EQ(ChallengeFactory::qualifiedNames().front(), "model.challenges::StayAliveChallenge");
    // The factory refuses the base class as well as a qualified name from outside its list.
    EXPECT_THROW(ChallengeFactory::create("model.challenges::BaseChallenge"), engine::Error);
    EXPECT_THROW(ChallengeFactory::create("model.quests::MonumentalQuest"), engine::Error);
}
