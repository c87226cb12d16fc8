/*
 * Runs automatic battles to measure how a hero fares against a monster, and builds fighters with
 * fixed or level-based figures for such tests. The simulation reuses the same two fighters for a
 * whole series, so it restores them before each battle and leaves them as the last one ended.
 * Results are summed in a tally, from which the win ratio is taken. The level-based fighters rest
 * on the stat total of ExpMechanics, which EncounterMechanics also uses for its balancing.
 */
#include "mechanics/BattleSimulation.h"

#include "globals/Consts.h"
#include "mechanics/EncounterMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

BattleSimulation::Tally BattleSimulation::simulate(const std::shared_ptr<model::Player>& player,
    const std::shared_ptr<model::characters::Monster>& monster, unsigned battles)
{
    Tally tally;
    for (unsigned i = 0; i < battles; ++i) {
        const auto& hero = player->hero();
        // The fighters carry their wounds from one battle to the next, so without these resets a
        // later battle would start from the health the last one left.
        hero->resetHealth();
        monster->resetHealth();
        hero->bonusHP = hero->defense * Consts::meleeDamageModifier;
        monster->bonusHP = monster->defense * Consts::meleeDamageModifier;
        // Making the battle refills both pools from the actual defence.
        model::battle::BattleModel battle(player, monster, nullptr, true);
        battle.startAuto();
        ++tally.battles;
        if (battle.isHeroWinner)
            ++tally.wins;
        else
            ++tally.losses;
        // The round counter stands one past the exchanges fought: a battle that ends at round 8
        // adds 7.
        tally.rounds += battle.round() - 1;
    }
    return tally;
}

double BattleSimulation::ratioOf(const Tally& tally)
{
    // 7500 wins and 2500 losses give 3. The -1 avoids a division by zero and also comes out of a
    // tally with no battles.
    return tally.losses == 0 ? -1 : static_cast<double>(tally.wins) / tally.losses;
}

double BattleSimulation::getWinRation(const std::shared_ptr<model::Player>& player,
    const std::shared_ptr<model::characters::Monster>& monster, unsigned battles)
{
    return ratioOf(simulate(player, monster, battles));
}

BattleSimulation::Pair BattleSimulation::encounterPreset()
{
    Pair pair;
    pair.player = std::make_shared<model::Player>();
    auto& hero = *pair.player->hero();
    hero.strength = 16;
    // Comes to 34 health, against 94 for the monster below. Maximum health has to be set before
    // resetHealth, which fills up to it.
    hero.maxHealth = 10 + 12 + 12;
    hero.diceMelee = 3;
    hero.defense = 0;
    hero.resetHealth();

    pair.monster = std::make_shared<model::characters::Monster>();
    pair.monster->load("beetle");
    pair.monster->setLevel(1);
    // The fixed figures follow load and setLevel, so they replace whatever those two put in the
    // same fields.
    pair.monster->strength = 1;
    pair.monster->maxHealth = 10 + 12 + 6 * 12;
    pair.monster->defense = 0;
    pair.monster->diceMelee = 3;
    pair.monster->resetHealth();
    return pair;
}

double BattleSimulation::testEncounter()
{
    Pair pair = encounterPreset();
    return getWinRation(pair.player, pair.monster);
}

std::shared_ptr<model::battle::BattleModel> BattleSimulation::battlePreset(
    const std::shared_ptr<model::Player>& gamePlayer)
{
    auto player = std::make_shared<model::Player>();
    if (gamePlayer) {
        // The effects are the game player's own objects; the inventory is a copy,
        // since every player owns its inventory.
        player->effects = gamePlayer->effects;
        for (const auto& entry : gamePlayer->inventory->allItems) {
            // An entry with a count of 0 is still copied once, so that the equip step below finds
            // its item in the new inventory.
            unsigned copies = std::max(entry->count(), 1u);
            for (unsigned i = 0; i < copies; ++i)
                player->inventory->addItem(entry->item());
            if (entry->isEquipped())
                player->inventory->equipItem(entry->item());
        }
    }
    auto& hero = *player->hero();
    hero.strength = 1;
    hero.maxHealth = 6000;
    hero.diceMelee = 3;
    hero.defense = 0;
    player->hero()->resetHealth();

    auto monster = std::make_shared<model::characters::Monster>();
    monster->load("dragonFly");
    // Both fields are set by hand, since a new maximum alone would not change the current health.
    monster->maxHealth = 5925;
    monster->health = 5925;
    return std::make_shared<model::battle::BattleModel>(player, monster, [] {});
}

std::shared_ptr<model::Player> BattleSimulation::referencePlayer(unsigned level)
{
    // At level 4 the total is 4 + 24 + 64 = 92 and a third of it, rounded down, is 30. The hero
    // then has strength 30, defence 30 and 360 health.
    double share = std::floor(ExpMechanics::getActualStatByLevel(level) / 3);
    auto player = std::make_shared<model::Player>();
    auto& hero = *player->hero();
    hero.level = level;
    hero.strength = std::max(share, 1.0);
    hero.defense = share;
    // stops at the largest health instead of wrapping at the very high levels
    hero.maxHealth = static_cast<unsigned>(std::min(std::max(share, 1.0) * Consts::meleeDamageModifier, 4294967295.0));
    hero.diceMelee = 3;
    hero.resetHealth();
    return player;
}

std::shared_ptr<model::characters::Monster> BattleSimulation::balancedMonster(unsigned level)
{
    auto monster = std::make_shared<model::characters::Monster>();
    monster->specie = "balanced"; // no species file: a name for the log only
    monster->weightHealth = 1;
    monster->weightStrenght = 1;
    monster->weightDefense = 1;
    monster->diceMelee = 3;
    monster->setLevel(level);
    // Has to come last: it rescales maximum health from the health, strength and defence the
    // monster holds at that moment, so a later change to them would undo the balance.
    EncounterMechanics::adjustMonsterToLevel(*monster, level);
    return monster;
}

}
