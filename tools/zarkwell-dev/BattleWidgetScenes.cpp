// `zarkwell-dev scene battlewidgets`: the battle's dice, health bars, damage numbers,
// effect icons and log on one stage, mid-exchange, for looking at their art and layout.
// A widget whose armature or pictures the build has not made shows nothing.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "engine/anim/Factory.h"
#include "engine/core/Clock.h"
#include "globals/Utils.h"
#include "model/EffectTypes.h"
#include "objects/ScrollableTextField.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/EffectsDisplay.h"
#include "objects/battle/Healthbar.h"
#include "objects/characters/HPBreak.h"

#include <filesystem>

namespace {

bool buildBattleWidgetsScene(dev::SceneContext& scene)
{
    // --app-dir: another build's application folder, when this one has no media yet.
    dev::SceneContext local{scene.app, scene.assets, scene.args, scene.args.get("--app-dir", scene.appDir),
        scene.sourceDir};
    startShellScene(local, "zarkwell-dev-battlewidgets", scene.args.get("--locale", "en-US"));
    auto stage = scene.app.stage();
    Assets::init([stage, appDir = std::filesystem::path(local.appDir)] {
      // The battle's atlas and dice are loaded by the battle screen, which this scene skips.
      Assets::factory->parseDataSet((appDir / Assets::dataSetPath("hp_battle")).string(), "hp_battle");
      Assets::enqueueFile("battleScreen.png", "battleScreen");
      Assets::enqueueFile("battleScreen.xml", "battleScreenXml");
      Assets::_assets->loadQueue([stage](double ratio) {
        if (ratio < 1)
            return;
        // The widgets live on the 960 x 640 grid; the screen shows them at half size.
        auto screen = std::make_shared<engine::display::Sprite>();
        screen->setScale(0.5f);
        stage->addChild(screen);

        auto heroBar = std::make_shared<Healthbar>(true);
        screen->addChild(heroBar);
        heroBar->setPosition(40, 20);
        auto enemyBar = std::make_shared<Healthbar>(false);
        screen->addChild(enemyBar);
        enemyBar->setPosition(522, 20);
        heroBar->setHealthRatio(0.7);
        enemyBar->setHealthRatio(0.4);

        auto effects = std::make_shared<EffectsDisplay>();
        screen->addChild(effects);
        effects->setPosition(40, 50);
        using model::Effect;
        using model::EffectTypes;
        effects->update({Effect(EffectTypes::HpUp, 2, 3), Effect(EffectTypes::IceDice, 4, 1),
            Effect(EffectTypes::StrengthDown, 1, 2), Effect(EffectTypes::AcidDice, 0, 1),
            Effect(EffectTypes::DefenseUp, 1, 2), Effect(EffectTypes::FlameDice, 0, 1),
            Effect(EffectTypes::Stun, 2, 2)});

        auto log = std::make_shared<ScrollableTextField>(400, 200, 30);
        screen->addChild(log);
        log->setPosition(280, 400);
        for (int round = 1; round <= 3; ++round) {
            log->append(Utils::subtituteLocalized("Sbatlle_round", round));
            log->append("The hero hits the rat for ");
            log->append(std::to_string(round * 7), 0xFF7920);
            log->newLine();
        }

        auto cubes = std::make_shared<Cubes>();
        screen->addChild(cubes);
        cubes->roll({6, 3, 5}, {2, 4, 0});

        auto hit = std::make_shared<HPBreak>(false);
        screen->addChild(hit);
        hit->setPosition(700, 300);
        hit->show(21);
      });
    });
    return true;
}

const dev::SceneKindRegistration battleWidgets({"battlewidgets",
    "the battle's dice, health bars, damage number, effect icons and log [--locale ru-RU] [--app-dir DIR] "
    "(give --frames 60 or more)",
    buildBattleWidgetsScene});

}
