// `zarkwell-dev scene map`: the world map as a player sees it, and with --turns a whole
// game played on it through the touch layer: the die tapped, every question answered,
// every battle fought on the battle screen by tapping Attack, a rest when health runs
// low. Prints one last line with what happened and how many errors reached the log.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "MapPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "model/Player.h"
#include "screens/MapScreen.h"
#include "screens/ScreenManager.h"

#include <cstdio>
#include <filesystem>

namespace {

bool buildMapScene(dev::SceneContext& scene)
{
    const auto seed = static_cast<uint64_t>(scene.args.getInt("--seed", 4));
    engine::Random::install(std::make_unique<engine::SeededRandom>(seed));
    const std::string storage = scene.args.get("--storage", "");
    dev::startShellScene(scene, "zarkwell-dev-map", scene.args.get("--locale", "en-US"), storage);
    GameStage::installHooks();
    const long long turns = scene.args.getInt("--turns", 0);
    if (const long long position = scene.args.getInt("--position", 0); position > 0 && Game::player)
        Game::player->globalPosition = static_cast<unsigned>(position);

    bool ready = false;
    Assets::init([&ready] {
        GameStage::screenManager->activateScreen<MapScreen>();
        ready = true;
    });
    for (int i = 0; i < 600 && !(ready && !GameStage::screenManager->isSwitching()); ++i)
        scene.app.frame(1000.0 / 30);
    if (turns <= 0)
        return true;

    dev::MapPlayer player(scene.app, seed);
    const dev::MapPlayer::Tally tally = player.play(static_cast<unsigned>(turns));
    std::printf("turns=%u battles=%u deaths=%u towns=%u teleports=%u errors=%u\n", tally.turns, tally.battles,
        tally.deaths, tally.towns, tally.teleports, tally.errors);
    std::fflush(stdout);
    return true;
}

const dev::SceneKindRegistration map({"map",
    "the world map: [--seed N] [--turns N] [--storage DIR] [--position TILE] [--locale ru-RU]", buildMapScene});

}
