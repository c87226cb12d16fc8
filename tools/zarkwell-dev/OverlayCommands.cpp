// `zarkwell-dev scene overlay`: the tutorial overlay at one of its stages, standing
// alone over a plain stand-in screen, for looking at its texts, pointers and fade.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/display/Image.h"
#include "globals/StartScenarioModel.h"
#include "objects/helpScenarion/ScenarioOverlay.h"

#include <cstdio>

namespace {

bool buildOverlayScene(dev::SceneContext& scene)
{
    const auto& stages = globals::StartScenarioModel::stages();
    const long long number = scene.args.getInt("--stage", 1);
    if (number < 1 || number > static_cast<long long>(stages.size())) {
        std::fprintf(stderr, "--stage: 1 to %zu\n", stages.size());
        return false;
    }
    startShellScene(scene, "zarkwell-dev-overlay", scene.args.get("--locale", "en-US"));
    GameStage::installHooks();
    auto stage = scene.app.stage();
    Assets::init([stage, number] {
        // A stand-in for the screen the overlay lies over.
        stage->addChild(std::make_shared<engine::display::Quad>(480, 320, 0x4A6A3A));
        auto& scenario = *Game::scenario;
        scenario.start();
        for (long long i = 1; i < number; ++i)
            scenario.advance();
        std::printf("stage %lld: %s\n", number, scenario.stageName.c_str());
        // The tutorial's atlas is queued by the screens' loads, which this scene skips.
        Assets::enqueueFile("startScenario.png", "startScenario");
        Assets::enqueueFile("startScenario.xml", "startScenarioXml");
        Assets::_assets->loadQueue([stage](double ratio) {
            if (ratio >= 1)
                stage->addChild(std::make_shared<ScenarioOverlay>());
        });
    });
    return true;
}

const dev::SceneKindRegistration overlay({"overlay",
    "the tutorial overlay alone: --stage N (1-28) [--locale ru-RU] (give --frames 60 or more)", buildOverlayScene});

}
