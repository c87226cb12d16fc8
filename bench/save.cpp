// One save and one load of a late-game state: hero level 30, 60 equipment items with
// their pictures' texture names, consumable stacks, 4 quests, 4 challenges, 10 effects.
// The save is the whole document, enciphered and written atomically; the load reads,
// deciphers, parses and rebuilds it.
#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Random.h"
#include "globals/SaveData.h"
#include "model/Effect.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/SecondMonumentalQuest.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// Builds one rich game state that both benchmarks share. The first call resets the registry, loads
// the item data, creates the save and then fills the player; later calls return at once, so Save
// and Load work on the same global game. Save times repeated writes of that state. Load writes it
// once before its loop, so it has a file to read even when it is run alone, and then times
// repeated loads.
void makeLateGame()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    std::random_device entropy;
    // The random number keeps runs of separate processes out of each other's folders.
    const auto storage = std::filesystem::temp_directory_path() / ("zarkwell-bench-save-" + std::to_string(entropy()));
    std::filesystem::create_directories(storage);
    Game::reset(ZW_APP_DIR, storage);
    TcpLogger::setCapture([](const std::string&) {});
    engine::Random::install(std::make_unique<engine::SeededRandom>(30));
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    Game::itemComponentsManager->load();
    Game::mainModel = std::make_shared<model::MainModel>();
    Game::saveData->init(Game::player);
    Game::saveData->create();

    model::Player& player = *Game::player;
    player.hero()->level = 30;
    player.globalPosition = 5000;
    player.gold = 12345678;
    const auto& items = *Game::itemComponentsManager;
    while (player.inventory->allItems.size() < 60) {
        // Levels cycle from 25 to 30 with the inventory's size: the first item is level 25, the
        // sixth 30, the seventh 25 again. The loop ends on what the inventory holds, not on the
        // number of passes.
        auto item = items.generateItemByLevel(25 + player.inventory->allItems.size() % 6);
        item->initTextures();
        player.inventory->addItem(item);
    }
    // Added after the loop, so these do not count towards the 60.
    for (const char* name : {"Sitem_potion_health3", "Sitem_potion_health4", "Sitem_apple", "Sitem_scroll_icedice6"})
        player.inventory->addItem(items.getUseItem(name));
    // Needs at least one weapon among the generated items, since front() requires a list that is
    // not empty.
    player.inventory->equipItem(player.inventory->weaponItems.front()->item());

    player.activeQuests.push_back(std::make_shared<model::quests::KillAnyMonstersQuest>());
    player.activeQuests.push_back(std::make_shared<model::quests::KillSpecificMonster>());
    player.activeQuests.push_back(std::make_shared<model::quests::SecondMonumentalQuest>());
    // Takes the first four registered names, so the factory must list at least that many.
    for (std::size_t i = 0; i < 4; ++i)
        player.activeChallenges.push_back(
            model::challenges::ChallengeFactory::create(model::challenges::ChallengeFactory::qualifiedNames()[i]));
    // Odd turns add HpUp and even ones StrengthDown, five of each.
    for (int i = 0; i < 10; ++i)
        player.effects.push_back(std::make_shared<model::Effect>(i % 2 ? "HpUp" : "StrengthDown", 900, 3));
}

void Save(benchmark::State& state)
{
    makeLateGame();
    for (auto _ : state)
        Game::saveData->save();
    // Built once more after the loop has ended, so this does not add to the measured time.
    state.counters["bytes"] = static_cast<double>(Game::saveData->buildDocument().size());
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state)
{
    makeLateGame();
    Game::saveData->save();
    for (auto _ : state)
        Game::saveData->load();
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
