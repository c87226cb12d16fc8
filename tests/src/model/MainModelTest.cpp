/*
 * Plays single turns on the map and checks what the main model makes of them: how far a throw
 * goes, what a tile of a given kind does, and whether the turn is saved. A test lays a road, fixes
 * chance with script() for exact draws or seed() for a repeatable run, steps the hero onto a tile
 * and compares the returned MapUpdateResult with the player's state. Lairs and dungeons ask the
 * player first, so those tests queue answers and listen for the events that carry the outcome.
 * Turns that leave a battle open are expected not to save. The last tests cover the shop, quest
 * offers, the clock and the item order.
 */
#include "src/model/WorldFixture.h"

#include "globals/Utils.h"
#include "model/DungeonModel.h"
#include "model/Effect.h"
#include "model/MapUpdateResult.h"
#include "mechanics/ExpMechanics.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/SecondMonumentalQuest.h"

#include <any>

using model::MapTileModel;

namespace {

// Kind codes of the road file.
constexpr int32_t town = -1, chest = -2, well = -3, dungeon = -4, lair = -5, teleportLeft = -6,
                  teleportRight = -7, buff = -8, debuff = -9, randomEvent = -10, merchant = -11,
                  daynight = -12, scroll = -13, guard = -14, challenge = -15, boss = -16;

// Adds a one-tile road to the shared world fixture. Tests that need several kinds at once, or a
// special state before the step, call layRoad() and stepAt() themselves.
class MapTurn : public WorldFixture {
protected:
    // The hero on a tile of the given kind at 30, explored, no save file yet.
    std::shared_ptr<model::MapUpdateResult> stepOnto(int32_t kind, uint32_t at = 30)
    {
        layRoad({{at, kind}});
        return stepAt(at);
    }
    static std::string text(const std::string& key) { return Utils::getLocalizedString(key); }
};

}

TEST_F(MapTurn, WalkDieStopsAtTheFirstTownOrGuard)
{
    layRoad({{23, town}});
    player().globalPosition = 20;
    script({0.99}); // a six
    // A six from 20 would end on 26, but the town at 23 cuts it. The return value is the steps
    // walked, 3, not the number thrown.
    EXPECT_EQ(mainModel().rollDice(), 3u);
    EXPECT_EQ(player().globalPosition, 23u);
    EXPECT_EQ(Game::mapTileLevelData->exploredIndex, 23u);

    // A guard nearer than the town stops the walk first, after one step.
    layRoad({{21, guard}, {23, town}});
    player().globalPosition = 20;
    script({0.99});
    EXPECT_EQ(mainModel().rollDice(), 1u);
}

TEST_F(MapTurn, TutorialThrowsAndTheIceDie)
{
    layRoad({});
    // These stages fix the throw. The scripted draw of 0.0 would give a one, so 5, 2 and 4 cannot
    // come from the die.
    for (const auto& [stage, steps] : std::vector<std::pair<std::string, unsigned>>{{"map5", 5}, {"map11", 2}, {"map14", 4}}) {
        Game::scenario->isEnabled = true;
        Game::scenario->stageName = stage;
        player().globalPosition = 30;
        script({0.0});
        EXPECT_EQ(mainModel().rollDice(), steps) << stage;
    }
    // The tutorial must be off here, or its fixed throw could hide the effect's.
    Game::scenario->isEnabled = false;
    player().effects.push_back(std::make_shared<model::Effect>("IceDice", 6, 0));
    player().globalPosition = 30;
    // Two equal draws for two throws: the first gives 6 through the effect and uses it up, the
    // second gives the plain 1.
    script({0.0, 0.0});
    EXPECT_EQ(mainModel().rollDice(), 6u);
    EXPECT_FALSE(player().effectGet("IceDice"));
    EXPECT_EQ(mainModel().rollDice(), 1u);
}

TEST_F(MapTurn, EachKindResolvesAndSavesAsTheRulesSay)
{
    // What a kind must lead to: the result's type, where nullopt means it has none, whether the
    // turn is saved, and whether a battle is waiting.
    struct Case {
        int32_t kind;
        std::optional<std::string> type;
        bool saves;
        bool battle;
    };
    const std::vector<Case> cases{
        {town, std::nullopt, true, false},
        {chest, "chest", true, false},
        {well, "well", true, false},
        {buff, std::nullopt, true, false},
        {debuff, std::nullopt, true, false},
        {randomEvent, std::nullopt, true, false},
        {daynight, "daynight", true, false},
        {scroll, std::nullopt, true, false},
        {challenge, "newchallenge", true, false},
        {guard, std::nullopt, false, true},
        {teleportRight, "teleportRight", false, false},
        {teleportLeft, "teleportLeft", false, false},
    };
    for (const Case& c : cases) {
        // A seed and not a script, because the kinds need different numbers of draws. It is set
        // anew in each round, so a row does not depend on the rows before it.
        seed(3);
        auto result = stepOnto(c.kind);
        ASSERT_TRUE(result) << c.kind;
        EXPECT_EQ(result->type, c.type) << c.kind;
        EXPECT_EQ(saveWritten(), c.saves) << c.kind;
        EXPECT_EQ(static_cast<bool>(result->battleModel), c.battle) << c.kind;
        EXPECT_TRUE(!result->message || !result->message->empty()) << c.kind; // never the empty text
        // The teleports move the hero away, yet the current tile remains the one he stepped on.
        EXPECT_EQ(mainModel().currentMapTile->index, 30u) << c.kind;
    }
}

TEST_F(MapTurn, OrdinaryTileMeetsAMonsterByItsDangerOrSaves)
{
    layRoad({});
    script({0.5}); // above the 5% of danger 0
    auto quiet = stepAt(30);
    EXPECT_FALSE(quiet->battleModel);
    EXPECT_FALSE(quiet->message);
    // A quiet step is a finished turn and is saved. The next step expects no save, so stepAt() has
    // to forget this one first.
    EXPECT_TRUE(saveWritten());

    // Below the 5% chance, so a monster comes. It is no guardian, and the turn stays unsaved while
    // the battle is open.
    script({0.01});
    auto met = stepAt(31);
    ASSERT_TRUE(met->battleModel);
    EXPECT_FALSE(met->battleModel->isGuardian);
    EXPECT_FALSE(saveWritten());
}

TEST_F(MapTurn, ChestPaysGoldAndTheGuardRefusesFlight)
{
    const unsigned gold = player().gold;
    auto result = stepOnto(chest);
    EXPECT_GT(player().gold, gold);
    // The sum is random here, so the expected text is built from what the purse really gained.
    EXPECT_EQ(*result->message, Utils::subtituteLocalized("Smodel_chest", player().gold - gold));

    auto guarded = stepOnto(guard);
    EXPECT_TRUE(guarded->battleModel->isGuardian);
    EXPECT_EQ(*guarded->message, text("Smodel_guardian"));
}

TEST_F(MapTurn, TheSkeletonKeyDoublesTheChestsGoldExactly)
{
    // The same scripted draws with and without the key: a level-1 chest of 3 to 30 gold.
    auto gain = [&](bool withKey) {
        layRoad({{30, chest}});
        if (withKey) {
            auto key = Game::itemComponentsManager->getItem("Svessel_art_dagger2", "Smaterial_iron");
            player().inventory->addItem(key);
            player().inventory->equipItem(key);
        }
        // More draws than the turn needs, all alike, so the two runs differ by the key alone.
        script(std::deque<double>(40, 0.5));
        const unsigned before = player().gold;
        stepAt(30);
        return player().gold - before;
    };
    // The run without the key has to come first, because the key stays equipped afterwards.
    const unsigned plain = gain(false);
    EXPECT_EQ(plain, 17u);  // 3 + 0.5 x 28, rounded
    EXPECT_EQ(gain(true), 2 * plain);
}

TEST_F(MapTurn, TheAwaitedReaperComesOnAnyTile)
{
    layRoad({{30, chest}});
    // The flag outranks the tile: the chest is not opened, its gold is not paid, and the reaper
    // comes five levels above the hero.
    mainModel().reaperAwaits = true;
    const unsigned gold = player().gold;
    auto result = stepAt(30);
    ASSERT_TRUE(result->battleModel);
    EXPECT_EQ(result->battleModel->monster()->specie, "reaper");
    EXPECT_EQ(result->battleModel->monster()->level, player().hero()->level + 5);
    EXPECT_EQ(*result->message, text("Smodel_reaper"));
    EXPECT_EQ(player().gold, gold);
    EXPECT_FALSE(saveWritten());
}

TEST_F(MapTurn, TutorialStepStocksTheTownAndEnds)
{
    layRoad({});
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "map6";
    // In this stage the town at 13 is stocked with goods and quests, but the turn ends there: a
    // null result and no save. A caller has to be ready for the null.
    EXPECT_EQ(stepAt(13), nullptr);
    EXPECT_FALSE(mainModel().shopItems.empty());
    EXPECT_FALSE(mainModel().avaibleQuests.empty());
    EXPECT_FALSE(saveWritten());

    // A restock-only call leaves a stocked shop as it is.
    const auto stock = mainModel().shopItems;
    EXPECT_EQ(mainModel().requestMapUpdate(true), nullptr);
    // Compares pointers, so a new stock of equal goods would fail too.
    EXPECT_EQ(mainModel().shopItems, stock);
}

TEST_F(MapTurn, RightTeleportLandsOnABossWithinReach)
{
    layRoad({{30, teleportRight}, {34, boss}});
    script({0.2}); // 3 + floor(0.2 x 8) = 4
    auto result = stepAt(30);
    EXPECT_EQ(player().globalPosition, 34u);
    EXPECT_EQ(*result->message, Utils::subtituteLocalized("Smodel_telepor_right", 4));
    // The jump is not saved.
    EXPECT_FALSE(saveWritten());

    // 3 + floor(0.9 x 8) = 10 would lead to 40; the boss at 34 cuts the jump to 4.
    script({0.9}); // 10, cut to the boss at 4
    stepAt(30);
    EXPECT_EQ(player().globalPosition, 34u);
    script({0.0}); // 3: short of it
    stepAt(30);
    EXPECT_EQ(player().globalPosition, 33u);
}

TEST_F(MapTurn, LeftTeleportNeverPassesTileZero)
{
    layRoad({{2, teleportLeft}, {20, teleportLeft}});
    // The same draw of 10 twice: from 20 it leads to 10, from 2 it is cut to 2 steps. The index is
    // unsigned, so going below zero would wrap round to a huge number.
    script({0.9}); // 10
    stepAt(20);
    EXPECT_EQ(player().globalPosition, 10u);
    script({0.9});
    auto result = stepAt(2);
    EXPECT_EQ(player().globalPosition, 0u);
    // The message names the steps really taken, 2, not the 10 drawn.
    EXPECT_EQ(*result->message, Utils::subtituteLocalized("Smodel_telepor_left", 2));
}

TEST_F(MapTurn, MerchantPriceRules)
{
    player().hero()->level = 10;
    layRoad({{30, merchant}});
    player().gold = 0;
    // The same seed before each visit brings the same item, so the value read here serves for the
    // two richer purses below.
    seed(5);
    auto none = stepAt(30);
    const double value = none->item->fullGoldValue();
    // Without gold there is nothing to offer: a plain message, no "merchant" type, and the turn is
    // saved.
    EXPECT_FALSE(none->type);
    EXPECT_EQ(*none->message, text("Smodel_merchant"));
    EXPECT_TRUE(saveWritten());
    EXPECT_FALSE(none->item->textureNames.empty());

    // Just above a tenth of the value. For an item worth 1000 that is 101 gold, and the price
    // asked is then the whole purse, 101.
    player().gold = static_cast<unsigned>(value / 10) + 1; // enough to be offered, not to pay
    seed(5);
    auto poor = stepAt(30);
    EXPECT_EQ(poor->type, std::optional<std::string>("merchant"));
    EXPECT_EQ(poor->itemPrice, player().gold);
    EXPECT_FALSE(saveWritten());

    // Close to the top of a 32-bit unsigned, so the purse sets no limit and the price rule shows:
    // from half the value to twice it, with room for rounding at both ends.
    player().gold = 4000000000u;
    seed(5);
    auto rich = stepAt(30);
    EXPECT_GE(rich->itemPrice, std::floor(value / 2));
    EXPECT_LE(rich->itemPrice, 2 * value + 1);
}

TEST_F(MapTurn, RandomEventHealsAndHurtsOnlyWhereItCan)
{
    layRoad({{30, randomEvent}});
    auto hero = player().hero();
    hero->resetHealth();
    // The first draw picks the outcome, the second the size of the wound. Healing is no choice at
    // full health, which leaves "hurt" as the last one.
    script({0.99, 0.5}); // the last outcome at full health is "hurt"
    auto hurt = stepAt(30);
    EXPECT_EQ(*hurt->message, text("Smodel_hurt"));
    EXPECT_LT(hero->health, hero->actualMaxHealth());

    hero->health = 1;
    // A hero at 1 health cannot be hurt, so the same draw now lands on "heal".
    script({0.99}); // at 1 health the last outcome is "heal"
    auto heal = stepAt(30);
    EXPECT_EQ(*heal->message, text("Smodel_heal"));
    EXPECT_EQ(hero->health, hero->actualMaxHealth());

    hero->health = 2;
    // The heaviest wound at 2 health still leaves 1: this event does not kill.
    script({0.99, 0.99});
    stepAt(30);
    EXPECT_EQ(hero->health, 1u);
}

TEST_F(MapTurn, AFifthChallengeIsRefused)
{
    layRoad({{30, challenge}});
    // Four challenges are the most a player can hold. The refusal brings a message without the
    // "newchallenge" type, leaves the list alone and is not saved.
    player().activeChallenges = {std::make_shared<model::challenges::StayAliveChallenge>(),
        std::make_shared<model::challenges::EscapeChallenge>(), std::make_shared<model::challenges::UseItemChallenge>(),
        std::make_shared<model::challenges::EscapeChallenge>()};
    auto result = stepAt(30);
    EXPECT_EQ(*result->message, text("Smodel_no_more_challenges"));
    EXPECT_FALSE(result->type);
    EXPECT_EQ(player().activeChallenges.size(), 4u);
    EXPECT_FALSE(saveWritten());
}

TEST_F(MapTurn, BossTileFollowsTheStory)
{
    layRoad({{30, boss}});
    script({0.5});
    auto ordinary = stepAt(30); // no story quest, bosses off: an ordinary tile
    EXPECT_FALSE(ordinary->battleModel);
    EXPECT_TRUE(saveWritten());

    // The quest turns the same tile into the reaper's, one level above the tile.
    player().activeQuests.push_back(std::make_shared<model::quests::SecondMonumentalQuest>());
    auto reaper = stepAt(30);
    ASSERT_TRUE(reaper->battleModel);
    EXPECT_EQ(reaper->battleModel->monster()->specie, "reaper");
    EXPECT_EQ(reaper->battleModel->monster()->level, Game::mapModel->getTile(30)->level() + 1);

    // The second story quest is still held, so this also shows that enabled bosses go before it.
    // The draw picks which one comes, three levels above the tile.
    player().bossesEnabled = true;
    script({0.9});
    auto punisher = stepAt(30);
    ASSERT_TRUE(punisher->battleModel);
    EXPECT_EQ(punisher->battleModel->monster()->specie, "erick");
    EXPECT_EQ(punisher->battleModel->monster()->level, Game::mapModel->getTile(30)->level() + 3);
}

TEST_F(MapTurn, ATownOnTheStepFailsNoTownAndDropsIt)
{
    layRoad({});
    auto noTown = std::make_shared<model::challenges::NoTownBattleChallenge>();
    player().activeChallenges.push_back(noTown);
    auto result = stepAt(13);
    EXPECT_EQ(noTown->status, "failure");
    // A challenge failed on a step is dropped without being listed, whereas one failed in a battle
    // appears in the battle's result.
    EXPECT_TRUE(result->completedChallenges.empty());
    EXPECT_TRUE(player().activeChallenges.empty());
}

TEST_F(MapTurn, RestHealsOrIsAmbushed)
{
    layRoad({});
    auto hero = player().hero();
    hero->health = 10;
    // Above the 5% of danger 0, so the rest is undisturbed and brings full health.
    script({0.5}); // no monster on a plentiful tile
    auto rest = mainModel().restOnTile();
    EXPECT_EQ(hero->health, hero->actualMaxHealth());
    EXPECT_EQ(*rest->message, text("Smodel_rest"));

    hero->health = 10;
    player().globalPosition = 13; // a town heals nothing
    forgetSave();
    script({0.5});
    // Resting in a town still ends the turn with a save, even though the health stays at 10.
    mainModel().restOnTile();
    EXPECT_EQ(hero->health, 10u);
    EXPECT_TRUE(saveWritten());

    // The hero has not left the town: the ambush draw counts there as well.
    forgetSave();
    script({0.01}); // the 5% of danger 0: an ambush, nothing saved
    auto ambush = mainModel().restOnTile();
    EXPECT_TRUE(ambush->battleModel);
    EXPECT_FALSE(ambush->message);
    EXPECT_FALSE(saveWritten());

    Game::scenario->isEnabled = true;
    // The draw that has just brought an ambush brings none in this stage, so the tutorial's rest
    // heals and saves.
    Game::scenario->stageName = "map12";
    player().globalPosition = 30;
    script({0.01});
    auto tutorial = mainModel().restOnTile();
    EXPECT_FALSE(tutorial->battleModel);
    EXPECT_EQ(hero->health, hero->actualMaxHealth());
    EXPECT_TRUE(saveWritten());
}

TEST_F(MapTurn, LairTakesATollOrStartsABattle)
{
    layRoad({{30, lair}});
    // The tile has to be explored before its level can be read for the toll.
    explore(30);
    const double toll = mechanics::ExpMechanics::getGoldForMonster(Game::mapModel->getTile(30)->level() + 3);
    ASSERT_EQ(Game::mapModel->getTile(30)->level(), 1u);
    EXPECT_EQ(toll, 323);  // a level-4 monster's gold: round(round(645.33) x 0.5), halves up
    std::vector<std::string> lairMessages;
    int interfaceUpdates = 0;
    auto onLair = mainModel().addEventListener(model::MainModel::EVENT_LAIR, [&](const std::any& data) {
        // any_cast needs the exact type the model put in, or it throws std::bad_any_cast. The
        // battle travels with this event and not in the turn's result, where battleModel stays
        // empty.
        auto [message, battle] = std::any_cast<std::pair<std::string, std::shared_ptr<model::battle::BattleModel>>>(data);
        EXPECT_TRUE(battle);
        lairMessages.push_back(message);
    });
    auto onUpdate = mainModel().addEventListener(model::MainModel::EVENT_UPDATE_INTERFACE,
        [&](const std::any&) { ++interfaceUpdates; });

    // 323 gold against a toll of 323. The player agrees to pay, but the purse must hold more than
    // the toll, so the lair attacks and nothing is saved.
    player().gold = static_cast<unsigned>(toll); // equal is not enough
    answers = {true};
    auto result = stepAt(30);
    EXPECT_FALSE(result->battleModel);
    EXPECT_EQ(questions.back(), Utils::subtituteLocalized("Smodel_lair", toll));
    EXPECT_EQ(lairMessages, std::vector<std::string>{text("Smodel_lair_no_gold")});
    EXPECT_FALSE(saveWritten());

    // With 324 the toll is paid and 1 gold is left. This is the one visit of the three that
    // refreshes the interface, which the count of 1 confirms.
    player().gold = static_cast<unsigned>(toll) + 1;
    answers = {true};
    stepAt(30);
    EXPECT_EQ(player().gold, 1u);
    EXPECT_EQ(interfaceUpdates, 1);
    EXPECT_TRUE(saveWritten());

    // A refusal starts the battle as well, with a message other than the one for lacking gold.
    answers = {false};
    stepAt(30);
    EXPECT_EQ(lairMessages.back(), text("Smodel_lair_charge"));
}

TEST_F(MapTurn, DungeonPromptMakesARunOrSaves)
{
    layRoad({{30, dungeon}});
    std::shared_ptr<model::DungeonModel> run;
    // Filled by the event alone, so it stays null after a refusal. That ends the turn with a save,
    // while an accepted run is left unsaved.
    auto onDungeon = mainModel().addEventListener(model::MainModel::EVENT_DUNGEON,
        [&](const std::any& data) { run = std::any_cast<std::shared_ptr<model::DungeonModel>>(data); });
    answers = {false};
    stepAt(30);
    EXPECT_EQ(questions.back(), text("Smodel_dungeon"));
    EXPECT_FALSE(run);
    EXPECT_TRUE(saveWritten());

    answers = {true};
    stepAt(30);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->monsters.empty());
    EXPECT_FALSE(saveWritten());
}

TEST_F(MapTurn, ShopStockAndQuestOffers)
{
    layRoad({});
    // One level on each side of the switch at 5. At 3 the equipment runs from 3 to 7; at 6 the
    // lower end drops by three, giving 3 to 10.
    for (unsigned level : {3u, 6u}) {
        mainModel().createShopItems(level);
        unsigned equipment = 0;
        for (const auto& item : mainModel().shopItems) {
            if (item->type() == "use") {
                EXPECT_TRUE(std::static_pointer_cast<model::items::UseItem>(item)->sellsInShop);
                continue;
            }
            ++equipment;
            EXPECT_GE(item->level, level > 5 ? level - 3 : level) << level;
            EXPECT_LE(item->level, level + 4) << level;
            // No two pieces of equipment may be equal by value. Use items are left out of the
            // comparison.
            for (const auto& other : mainModel().shopItems) {
                if (other != item && other->type() != "use") {
                    EXPECT_FALSE(other->equals(*item));
                }
            }
        }
        EXPECT_LE(equipment, 22u);
        EXPECT_GT(equipment, 0u);
    }

    mainModel().createAvaibleQuests();
    ASSERT_EQ(mainModel().avaibleQuests.size(), 3u);
    // Offers 1 and 2 ask for a given species. The casts must succeed, and the two may not name the
    // same one.
    auto first = std::dynamic_pointer_cast<model::quests::KillSpecificMonster>(mainModel().avaibleQuests[1]);
    auto second = std::dynamic_pointer_cast<model::quests::KillSpecificMonster>(mainModel().avaibleQuests[2]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->monsterSpecie, second->monsterSpecie);
    EXPECT_EQ(first->count, 6u);

    // While the player holds such a quest, no more of that kind are offered, and the list shrinks
    // from three to the one for any monsters.
    player().activeQuests.push_back(first);
    mainModel().createAvaibleQuests();
    ASSERT_EQ(mainModel().avaibleQuests.size(), 1u);
    EXPECT_EQ(mainModel().avaibleQuests[0]->questType(), "KillAnyMonstersQuest");
}

TEST_F(MapTurn, HourIsStoredModulo24AndReadsAtLeastOne)
{
    // 24 is stored as 0 and read as 1, and 30 is stored as 6. A fraction reads as the next whole
    // hour, so 23.6 gives 24 although 24 itself gives 1.
    struct Case { double written, read; };
    for (const Case& c : {Case{23.6, 24}, Case{24, 1}, Case{0, 1}, Case{6.5, 7}, Case{30, 6}})  {
        mainModel().setHour(c.written);
        EXPECT_EQ(mainModel().hour(), c.read) << c.written;
    }
}

TEST_F(MapTurn, ItemOrderIsTotalAndDearestFirst)
{
    player().hero()->level = 10;
    seed(9);
    const auto& manager = *Game::itemComponentsManager;
    std::vector<std::shared_ptr<model::items::InventoryItem>> entries;
    // Thirty items of levels 1 to 4 in turn, enough for equal and near-equal neighbours to turn
    // up.
    for (int i = 0; i < 30; ++i)
        entries.push_back(std::make_shared<model::items::InventoryItem>(manager.generateItemByLevel(1 + i % 4)));
    for (const char* name : {"Sitem_apple", "Sitem_potion_health1", "Sitem_bread"})
        entries.push_back(model::items::InventoryItem::createFromUseItem(manager.getUseItem(name)));
    // Equal items (several plain level-1 ones) must still sort as std::sort needs.
    for (int i = 0; i < 5; ++i)
        entries.push_back(std::make_shared<model::items::InventoryItem>(manager.getItem("Svessel_longSword", "Smaterial_rusty_iron")));
    // std::sort demands a strict weak ordering; with a comparison that contradicts itself its
    // behaviour is undefined.
    std::sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return model::MainModel::itemSortLess(*a, *b); });
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const auto& a = *entries[i];
        const auto& b = *entries[i + 1];
        // Strictly below zero even for the five equal swords: different entries never tie, and
        // swapping the two turns the sign. Zero is left for an entry compared with itself, as the
        // last check shows.
        EXPECT_LT(model::MainModel::itemSortFunction(a, b), 0);
        EXPECT_GT(model::MainModel::itemSortFunction(b, a), 0);
        // The falling price is required between two pieces of equipment. Where a use item is one
        // of the neighbours, no price order is asked for.
        if (a.item()->type() != "use" && b.item()->type() != "use") {
            EXPECT_GE(a.item()->fullGoldValue(), b.item()->fullGoldValue());
        }
    }
    EXPECT_EQ(model::MainModel::itemSortFunction(*entries[0], *entries[0]), 0);
}
