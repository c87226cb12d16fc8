/*
 * Checks how quests advance, finish, pay and are saved. Battles and tiles are passed straight to a
 * quest's update methods, which change its count and status and, on success, the shared player's
 * gold and inventory or the main model. Because that state is shared, tests note the amounts
 * beforehand and compare differences. Reward tests set the hero's level first, since item level
 * and gold both depend on it.
 */
#include "src/model/WorldFixture.h"

#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/items/Item.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/QuestFactory.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

#include <pugixml.hpp>

using namespace model::quests;

namespace {

class Quests : public WorldFixture {
protected:
    std::size_t itemCount() { return player().inventory->allItems.size(); }
    static model::MapTileModel tileAt(uint32_t index) { return model::MapTileModel(index, 0, 0); }
};

}

TEST_F(Quests, KillAnyMonstersCountsEveryOutcomeAndPaysOnce)
{
    KillAnyMonstersQuest quest;
    // One battle short of the goal, so a single update finishes the quest.
    quest.count = 8;
    quest.currentCount = 7;
    const unsigned gold = player().gold;
    const std::size_t items = itemCount();
    // Read before the battle, while the hero's level is the one the payment will use.
    const unsigned reward = quest.rewardGold();

    quest.updateByEncounter(*battle("goblin", 1, false)); // a lost battle counts too
    EXPECT_EQ(quest.status, "success");
    EXPECT_EQ(quest.currentCount, 8u);
    ASSERT_TRUE(quest.rewardItem);
    EXPECT_EQ(itemCount(), items + 1);
    EXPECT_EQ(player().gold, gold + reward);

    // Finished: a later battle (the quest stays listed after a flight) changes nothing.
    quest.updateByEncounter(*battle("goblin", 1, true));
    EXPECT_EQ(quest.currentCount, 8u);
    EXPECT_EQ(player().gold, gold + reward);
    EXPECT_EQ(itemCount(), items + 1);
}

TEST_F(Quests, KillSpecificMonsterCountsOnlyItsSpecies)
{
    KillSpecificMonster quest;
    quest.count = 2;
    quest.monsterSpecie = "goblin";
    // Another species leaves the count at 0, even when the battle is won.
    quest.updateByEncounter(*battle("beetle", 1, true));
    EXPECT_EQ(quest.currentCount, 0u);
    // A lost battle against the right species counts the same as a won one.
    quest.updateByEncounter(*battle("goblin", 1, false));
    quest.updateByEncounter(*battle("goblin", 1, true, true));
    EXPECT_EQ(quest.currentCount, 2u);
    EXPECT_EQ(quest.status, "success");
    EXPECT_TRUE(quest.isCancellable());
}

TEST_F(Quests, MonumentalSucceedsOnTheFirstTileAtOrPast380)
{
    MonumentalQuest quest;
    quest.updateByTile(tileAt(375));
    EXPECT_EQ(quest.status, "inProgress");
    EXPECT_EQ(quest.progress(), "375 / 380");
    // The flag in the main model must stay down until the quest succeeds.
    EXPECT_FALSE(mainModel().reaperAwaits);
    quest.updateByTile(tileAt(383)); // a walk that jumps over 380
    EXPECT_EQ(quest.status, "success");
    EXPECT_TRUE(mainModel().reaperAwaits);
    EXPECT_FALSE(quest.isCancellable());

    MonumentalQuest loaded; // the farthest tile is not saved
    EXPECT_EQ(loaded.progress(), "0 / 380");
}

TEST_F(Quests, StoryQuestsNeedAWonBattleAgainstTheirBoss)
{
    SecondMonumentalQuest second;
    // Each battle meets half of the condition: the right boss but lost, then a win over the wrong
    // one.
    second.updateByEncounter(*battle("reaper", 1, false));
    second.updateByEncounter(*battle("wraith", 1, true));
    EXPECT_EQ(second.status, "inProgress");
    player().hero()->health = 10;
    second.updateByEncounter(*battle("reaper", 1, true));
    EXPECT_EQ(second.status, "success");
    ASSERT_TRUE(second.rewardItem);
    // The story reward carries a postfix and has the hero's own level.
    EXPECT_TRUE(second.rewardItem->postfix);
    EXPECT_EQ(second.rewardItem->level, player().hero()->level);

    ThirdMonumentalQuest third;
    third.updateByEncounter(*battle("reaper", 1, true));
    EXPECT_EQ(third.status, "inProgress");
    third.updateByEncounter(*battle("wraith", 1, true));
    EXPECT_EQ(third.status, "success");
    // The progress text stays at "0 / 1" even after success, so status is what tells that the
    // quest is done.
    EXPECT_EQ(third.progress(), "0 / 1");
}

TEST_F(Quests, RewardItemLevelFollowsTheDraw)
{
    player().hero()->level = 5;
    struct Case { double draw; unsigned level; };
    // At hero level 5, a draw of 0.95 keeps the level, 0.7 takes off one, and 0.6 or 0.1 takes off
    // two.
    for (const Case& c : {Case{0.95, 5}, Case{0.7, 4}, Case{0.6, 3}, Case{0.1, 3}}) {
        script({c.draw}, 7);
        KillAnyMonstersQuest quest;
        auto item = quest.getRewardItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->level, c.level) << c.draw;
        EXPECT_TRUE(item->postfix) << c.draw;
    }
    player().hero()->level = 1;
    script({0.1}, 7);
    // The low draw that took off two levels above cannot bring the item below level 1.
    EXPECT_EQ(KillAnyMonstersQuest().getRewardItem()->level, 1u);
}

TEST_F(Quests, RewardGoldIsAFifthOfTheLevelsMonsterGold)
{
    // Monster gold 10, 323 and 94,793 at these levels; a 0.21 share of it, halves up.
    struct Case { unsigned level; double gold; };
    // 10 x 0.21 = 2.1 gives 2, 323 x 0.21 = 67.83 gives 68, and 94,793 x 0.21 = 19,906.53 gives
    // 19,907.
    for (const Case& c : {Case{1, 2}, Case{4, 68}, Case{12, 19907}}) {
        player().hero()->level = c.level;
        EXPECT_EQ(KillAnyMonstersQuest().rewardGold(), c.gold) << c.level;
    }
}

TEST_F(Quests, RewardGoldAfterSuccessIsTheGoldPaid)
{
    // The battle that finishes the quest may level the hero up before its popup shows.
    player().hero()->level = 3;
    KillAnyMonstersQuest quest;
    quest.count = 1;
    const unsigned gold = player().gold;
    quest.updateByEncounter(*battle("goblin", 1, false));
    ASSERT_EQ(quest.status, "success");
    // The payment is measured from the player's purse, independently of what the quest reports.
    const unsigned paid = player().gold - gold;
    player().hero()->level = 9;
    EXPECT_EQ(quest.rewardGold(), paid);
    EXPECT_NE(KillAnyMonstersQuest().rewardGold(), paid) << "an open quest still follows the level";
}

TEST_F(Quests, FactoryMakesOnlyItsOwnClasses)
{
    for (const std::string& name : QuestFactory::qualifiedNames()) {
        auto quest = QuestFactory::create(name);
        // The name must survive the round trip, since it identifies the class to create.
        EXPECT_EQ(quest->qualifiedName(), name);
        EXPECT_EQ("model.quests::" + quest->questType(), name);
    }
    EXPECT_EQ(QuestFactory::qualifiedNames().size(), 5u);
    // Refused are an empty name, a class name without its prefix, the base class and a class from
    // another namespace.
    for (const std::string bad : {"", "KillAnyMonstersQuest", "model.quests::BaseQuest", "model.challenges::EscapeChallenge"})
        EXPECT_THROW(QuestFactory::create(bad), engine::Error) << bad;
}

TEST_F(Quests, FieldsRoundTripAndRefuseBadValues)
{
    KillSpecificMonster quest;
    quest.count = 6;
    quest.currentCount = 2;
    quest.monsterSpecie = "beetle";
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("quest");
    quest.saveToXml(node);
    // The order of attributes matters here: status is written first.
    EXPECT_STREQ(node.first_attribute().name(), "status");

    KillSpecificMonster loaded;
    loaded.loadFromXml(node);
    EXPECT_EQ(loaded.count, 6u);
    EXPECT_EQ(loaded.currentCount, 2u);
    EXPECT_EQ(loaded.monsterSpecie, "beetle");
    EXPECT_EQ(loaded.status, "inProgress");

    // 4294967296 is 2^32, one more than a 32-bit unsigned number can hold. The others are a
    // negative count, a word in place of a number and an unknown status.
    for (const auto& [attribute, value] : std::vector<std::pair<std::string, std::string>>{
             {"count", "-1"}, {"count", "4294967296"}, {"currentCount", "many"}, {"status", "won"}}) {
        pugi::xml_document bad;
        bad.append_child("quest").append_attribute(attribute.c_str()) = value.c_str();
        EXPECT_THROW(KillSpecificMonster().loadFromXml(bad.first_child()), engine::Error) << attribute << "=" << value;
    }
}
