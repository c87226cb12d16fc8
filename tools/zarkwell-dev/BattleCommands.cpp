// Battle commands: the balancing simulation of many automatic battles.
#include "DevCommand.h"

#include "Game.h"
#include "engine/core/Random.h"
#include "mechanics/BattleSimulation.h"
#include "mechanics/EncounterMechanics.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using mechanics::BattleSimulation;

// The hero of the level as the balance assumes him, against a monster of the level:
// an even-weighted one, or a named species with --specie. The ratio is wins divided by
// losses (-1 when the hero never lost), as the game's own simulation reports it.
int battleSim(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    auto level = static_cast<unsigned>(std::max(1LL, options.getInt("--level", 10)));
    auto battles = static_cast<unsigned>(std::max(1LL, options.getInt("--battles", BattleSimulation::defaultBattles)));

    std::random_device entropy;
    auto storage = std::filesystem::temp_directory_path() / ("zarkwell-dev-battle-" + std::to_string(entropy()));
    std::filesystem::create_directories(storage);
    Game::reset(options.get("--app-dir", ZW_APP_DIR), storage);
    if (options.has("--seed"))
        engine::Random::install(std::make_unique<engine::SeededRandom>(options.getInt("--seed", 1)));

    auto player = BattleSimulation::referencePlayer(level);
    std::shared_ptr<model::characters::Monster> monster;
    if (options.has("--specie")) {
        Game::itemComponentsManager->load(); // humanoid species carry gear
        monster = model::characters::Monster::createMonsterByLevel(options.get("--specie"), level);
    } else {
        monster = BattleSimulation::balancedMonster(level);
    }
    const auto& hero = *player->hero();
    std::printf("hero level=%u health=%u strength=%g defense=%g die=%u\n", level, hero.actualMaxHealth(),
        hero.actualStrength(), hero.actualDefense(), hero.actualDiceMelee());
    std::printf("monster specie=%s health=%u strength=%g defense=%g die=%u\n", monster->specie.c_str(),
        monster->actualMaxHealth(), monster->actualStrength(), monster->actualDefense(), monster->actualDiceMelee());

    auto started = std::chrono::steady_clock::now();
    BattleSimulation::Tally tally = BattleSimulation::simulate(player, monster, battles);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
    std::printf("battles=%u wins=%u ratio=%.4f rounds=%.3f per_s=%.0f\n", tally.battles, tally.wins,
        BattleSimulation::ratioOf(tally), static_cast<double>(tally.rounds) / tally.battles,
        seconds > 0 ? tally.battles / seconds : 0.0);
    return 0;
}

const dev::DevCommandRegistration battleSimCommand({"battlesim",
    "battlesim [--level L] [--battles N] [--seed S] [--specie NAME] [--app-dir D]  automatic battles: win ratio (wins/losses), rounds, speed",
    battleSim});

}
