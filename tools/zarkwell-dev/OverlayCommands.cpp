// `zarkwell-dev scene overlay`: the tutorial at one of its stages over the real screen
// that shows it, for looking at its texts, pointers and fade where the player meets them.
// A new game is started and the tracker moved on to the stage; then the stage's screen is
// shown, as the game shows it when the stage comes round. The battle inventory of
// "battle3" is opened by a tap on the battle's own button, as a finger would.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/core/Random.h"
#include "engine/display/SceneProbe.h"
#include "globals/StartScenarioModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "screens/BattleScreen.h"
#include "screens/ScreenManager.h"

#include <cstdio>
#include <string>

namespace {

// The screen a stage is shown on; the battle stages are reached through a battle.
std::string hostScreen(const std::string& stage)
{
    if (stage.rfind("battle", 0) == 0)
        return "BattleScreen";
    if (stage == "quests1")
        return "QuestsScreen";
    if (stage.rfind("inventory", 0) == 0)
        return "InventoryScreen";
    if (stage == "town1")
        return "TownScreen";
    return "MapScreen";
}

void frames(dev::SceneContext& scene, int count)
{
    for (int i = 0; i < count; ++i)
        scene.app.frame(1000.0 / 30);
}

bool settled()
{
    auto screens = GameStage::screenManager;
    return screens && screens->activeScreen() && !screens->isSwitching();
}

bool buildOverlayScene(dev::SceneContext& scene)
{
    const auto& stages = globals::StartScenarioModel::stages();
    const long long number = scene.args.getInt("--stage", 1);
    if (number < 1 || number > static_cast<long long>(stages.size())) {
        std::fprintf(stderr, "--stage: 1 to %zu\n", stages.size());
        return false;
    }
    const std::string stageName = stages[static_cast<std::size_t>(number - 1)];
    engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 5)));
    dev::startShellScene(scene, "zarkwell-dev-overlay", scene.args.get("--locale", "en-US"));
    GameStage::installHooks();
    Game::newGame();
    auto& scenario = *Game::scenario;
    // "battle3" is reached from "battle2" by the battle inventory's opening; "map2" to
    // "map4" are read and tapped away on the map of "map1", whose view that stage moved.
    const bool onFirstMap = stageName == "map2" || stageName == "map3" || stageName == "map4";
    const std::string before = stageName == "battle3" ? "battle2" : onFirstMap ? "map1" : stageName;
    while (scenario.isEnabled && scenario.stageName != before)
        scenario.advance();

    // Where the tutorial's fixed throws of 5, 2 and 4 have brought the hero by then, from
    // where a new game puts him.
    const long long walked = number >= 27 ? 11 : number >= 18 ? 7 : number >= 6 ? 5 : 0;
    Game::player->globalPosition += static_cast<unsigned>(walked);
    const std::string screen = hostScreen(stageName);
    bool ready = false;
    Assets::init([&ready, screen] {
        if (screen == "BattleScreen") {
            auto monster = model::characters::Monster::generateMonsterByLevel(1);
            GameStage::screenManager->activateBattle(
                std::make_shared<model::battle::BattleModel>(Game::player, monster));
        } else {
            GameStage::screenManager->activateScreen(screen);
        }
        ready = true;
    });
    for (int i = 0; i < 600 && !(ready && settled()); ++i)
        frames(scene, 1);
    while (onFirstMap && scenario.isEnabled && scenario.stageName != stageName)
        scenario.advance();
    if (stageName == "battle3") {
        auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
        for (int i = 0; i < 600 && battle && !battle->isEnabled(); ++i)
            frames(scene, 1);
        if (auto button = battle ? battle->button(BattleScreen::BUTTON_INVENTORY) : nullptr) {
            engine::display::SceneProbe probe(scene.app.stage());
            probe.tapAt(probe.centreOf(*button));
        }
    }
    std::printf("stage %lld: %s on %s\n", number, scenario.stageName.c_str(), screen.c_str());
    return true;
}

const dev::SceneKindRegistration overlay({"overlay",
    "the tutorial over its real screen: --stage N (1-28) [--seed S] [--locale ru-RU] (give --frames 60 or more)",
    buildOverlayScene});

}
