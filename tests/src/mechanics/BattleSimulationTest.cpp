/*
 * Runs simulated battles between preset heroes and monsters and checks the counts and ratios they
 * give, as well as the presets themselves. The fixture copies the shipped monster files into the
 * test's app folder, so the expected figures depend on their contents. It also installs a seeded
 * random generator, which makes the rolls repeat from run to run.
 */
#include "mechanics/BattleSimulation.h"

#include "src/RegistryFixture.h"

#include "engine/io/File.h"
#include "model/Effect.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"
#include "model/items/UseItem.h"

using mechanics::BattleSimulation;

class BattleSimulationTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        for (const char* file : {"assets/monsterPrefixes.xml", "assets/monsters/beetle.xml", "assets/monsters/dragonFly.xml"})
            writeApp(file, engine::io::readFile(std::filesystem::path(ZW_SOURCE_DIR) / file));
        // A fixed seed keeps the outcome of the 200 battles below the same each time, so that
        // expecting both wins and losses is not left to chance.
        engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    }
};

TEST_F(BattleSimulationTest, HeroThatNeverLosesGivesMinusOne)
{
    auto player = BattleSimulation::referencePlayer(1);
    player->hero()->maxHealth = 100000;
    auto monster = BattleSimulation::balancedMonster(1);
    // The ratio is wins divided by losses. Without a loss there is nothing to divide by, and -1
    // stands for that case.
    EXPECT_DOUBLE_EQ(BattleSimulation::getWinRation(player, monster, 50), -1);
}

TEST_F(BattleSimulationTest, EveryBattleStartsAfreshAndIsCounted)
{
    auto pair = BattleSimulation::encounterPreset();
    BattleSimulation::Tally tally = BattleSimulation::simulate(pair.player, pair.monster, 200);
    EXPECT_EQ(tally.battles, 200u);
    // A battle ends in a win or a loss, with no third outcome, and takes at least one round.
    EXPECT_EQ(tally.wins + tally.losses, 200u);
    EXPECT_GT(tally.wins, 0u);
    EXPECT_GT(tally.losses, 0u);
    EXPECT_GE(tally.rounds, 200u);
    // The cast keeps the division from dropping the fraction, as both counts are whole numbers.
    EXPECT_DOUBLE_EQ(BattleSimulation::ratioOf(tally), static_cast<double>(tally.wins) / tally.losses);
}

TEST_F(BattleSimulationTest, EncounterPresetIsTheFixedPair)
{
    auto pair = BattleSimulation::encounterPreset();
    const auto& hero = *pair.player->hero();
    EXPECT_DOUBLE_EQ(hero.strength, 16);
    EXPECT_EQ(hero.maxHealth, 34u);
    EXPECT_EQ(hero.diceMelee, 3u);
    EXPECT_EQ(pair.monster->specie, "beetle");
    EXPECT_EQ(pair.monster->maxHealth, 94u);
    EXPECT_EQ(pair.monster->health, 94u);
    EXPECT_DOUBLE_EQ(pair.monster->strength, 1);
    EXPECT_DOUBLE_EQ(pair.monster->defense, 0);
}

TEST_F(BattleSimulationTest, BattlePresetIsALongBattleWithTheGamePlayersEffectsAndItems)
{
    auto gamePlayer = std::make_shared<model::Player>();
    auto effect = std::make_shared<model::Effect>("StrengthUp", 1, 3);
    gamePlayer->effects.push_back(effect);
    auto potion = std::make_shared<model::items::UseItem>();
    potion->setName("Sitem_potion_health1");
    potion->setType("restoreHealth");
    gamePlayer->inventory->addItem(potion);
    // The same potion object is added twice, which makes one stack of two and not two entries. The
    // battle's own player must show that stack as well.
    gamePlayer->inventory->addItem(potion);

    auto battle = BattleSimulation::battlePreset(gamePlayer);
    EXPECT_EQ(battle->hero()->maxHealth, 6000u);
    EXPECT_EQ(battle->hero()->health, 6000u);
    EXPECT_DOUBLE_EQ(battle->hero()->strength, 1);
    EXPECT_EQ(battle->monster()->specie, "dragonFly");
    EXPECT_EQ(battle->monster()->health, 5925u);
    ASSERT_EQ(battle->heroEffects.size(), 1u);
    // This compares pointers: the battle holds the game player's effect object itself, not a copy,
    // so a change made to it in battle shows on both sides.
    EXPECT_EQ(battle->heroEffects[0], effect);
    ASSERT_TRUE(battle->player()->inventory->findStack("Sitem_potion_health1"));
    EXPECT_EQ(battle->player()->inventory->findStack("Sitem_potion_health1")->count(), 2u);
}
