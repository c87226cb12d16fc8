// `zarkwell-dev scene battle`: a battle on the battle screen as a player sees it, loaded
// the way a battle from the map is loaded.
//
//   zarkwell-dev scene battle --seed 5 --frames 400 --screenshot out.png [--locale ru-RU] [--boss] [--dungeon]
//   zarkwell-dev scene battle --seed 5 --play        taps Attack whenever it is live, to the end
//   zarkwell-dev scene battle --preset --play        the developer hooks' long test battle
//   zarkwell-dev scene battle --inventory --frames 240 --screenshot inv.png   the battle inventory
//
// The looking scene taps Attack twice, so the screenshot catches an exchange under way.
// Taps go through the stage's touch layer at the button's place, as a finger's would.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "TestManager.h"
#include "base/BaseScreen.h"
#include "common/TcpLogger.h"
#include "engine/anim/Factory.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "model/DungeonModel.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "screens/BattleScreen.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct PlayCount {
    unsigned records = 0;
    unsigned errors = 0;
    std::shared_ptr<model::battle::BattleModel> battle;
    // The outcome as the record that ended the battle left it. `isDone` itself cannot
    // be read afterwards: a defeat sends the hero back to town with his health restored,
    // and the battle's own hero is that same hero.
    bool done = false;
    bool heroWon = false;
    unsigned rounds = 0;
};

std::shared_ptr<BattleScreen> activeBattleScreen()
{
    auto screens = GameStage::screenManager;
    return screens ? std::dynamic_pointer_cast<BattleScreen>(screens->activeScreen()) : nullptr;
}

// A finger's tap on the middle of a button.
void tap(engine::display::Stage& stage, const engine::display::DisplayObject& target)
{
    auto bounds = target.getBounds(&stage);
    const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    stage.touchProcessor().begin(1, x, y);
    stage.touchProcessor().end(1, x, y);
}

bool tapAttackIfLive(engine::display::Stage& stage)
{
    auto screen = activeBattleScreen();
    auto attack = screen ? screen->button(BattleScreen::BUTTON_ATTACK) : nullptr;
    if (!attack || !attack->enabled() || !screen->isEnabled())
        return false;
    tap(stage, *attack);
    return true;
}

std::shared_ptr<model::battle::BattleModel> makeBattle(const dev::DevArgs& args)
{
    if (args.has("--preset")) {
        TestManager::testBattle();
        return nullptr;
    }
    const unsigned level = static_cast<unsigned>(args.getInt("--level", 2));
    auto& hero = *Game::player->hero();
    hero.level = level;
    hero.maxHealth = 40 + 22 * level;
    hero.strength = level;
    hero.diceMelee = 3 + level;
    hero.resetHealth();
    if (args.has("--dungeon")) {
        auto run = std::make_shared<model::DungeonModel>(0, level);
        GameStage::screenManager->activateDungeon(run);
        return nullptr;
    }
    auto monster = args.has("--boss") ? model::characters::Monster::createMonsterByLevel("eric", level)
                                      : model::characters::Monster::generateMonsterByLevel(level);
    auto battle = std::make_shared<model::battle::BattleModel>(Game::player, monster);
    // --effects N: the first N of a list of every kind, two stuns among them.
    using model::EffectTypes;
    const std::string kinds[] = {EffectTypes::AcidDice, EffectTypes::Stun, EffectTypes::FlameDice, EffectTypes::StoneDice,
        EffectTypes::IceDice, EffectTypes::HpUp, EffectTypes::StrengthUp, EffectTypes::DefenseUp, EffectTypes::HpDown,
        EffectTypes::StrengthDown, EffectTypes::DefenseDown, EffectTypes::Stun};
    const auto effects = std::size_t(std::clamp(args.getInt("--effects", 0), 0LL, (long long)std::size(kinds)));
    for (std::size_t i = 0; i < effects; ++i)
        battle->heroEffects.push_back(std::make_shared<model::Effect>(kinds[i], 2, 3));
    GameStage::screenManager->activateBattle(battle);
    return battle;
}

// Plays the whole battle: Attack whenever it is live, until the battle screen has run
// its end step and its first sheet or the next screen is up.
int play(dev::SceneContext& scene, const std::shared_ptr<PlayCount>& count)
{
    auto& app = scene.app;
    const long long limit = scene.args.getInt("--limit", 200000);
    std::shared_ptr<model::battle::BattleModel> listened;
    engine::Subscription records;
    for (long long frame = 0; frame < limit; ++frame) {
        app.frame(1000.0 / 30);
        auto screen = activeBattleScreen();
        if (screen && screen->battleModel() != listened) {
            listened = screen->battleModel();
            count->battle = listened;
            records = listened->addEventListener(model::battle::BattleModel::EVENT_ACTION_DONE,
                [count](const std::any&) {
                    ++count->records;
                    const auto& battle = *count->battle;
                    if (!count->done && battle.isDone()) {
                        count->done = true;
                        count->heroWon = battle.isHeroWinner;
                        count->rounds = battle.round();
                    }
                });
        }
        if (count->done && (!screen || screen->hasEnded())) {
            // A few more frames let the aftermath open its first sheet.
            for (int i = 0; i < 30; ++i)
                app.frame(1000.0 / 30);
            break;
        }
        tapAttackIfLive(*app.stage());
    }
    if (!count->done) {
        std::printf("battle did not end within %lld frames\n", limit);
        if (auto battle = count->battle) {
            auto screen = activeBattleScreen();
            std::printf("round=%u records=%u hero=%u/%u monster=%u/%u screen=%s\n", battle->round(), count->records,
                battle->hero()->health, battle->hero()->actualMaxHealth(), battle->monster()->health,
                battle->monster()->actualMaxHealth(), !screen ? "gone" : screen->isEnabled() ? "enabled" : "disabled");
        }
        return 1;
    }
    std::printf("rounds=%u winner=%s records=%u errors=%u\n", count->rounds, count->heroWon ? "hero" : "monster",
        count->records, count->errors);
    return 0;
}

bool buildBattleScene(dev::SceneContext& scene)
{
    startShellScene(scene, "zarkwell-dev-battle", scene.args.get("--locale", "en-US"));
    engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 5)));
    auto count = std::make_shared<PlayCount>();
    TcpLogger::setCapture([count](const std::string& line) {
        // Event lines start with the hero's road position; anything else is an error.
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) {
            at = line.find("::", at);
            if (at == std::string::npos)
                return;
            at += 2;
        }
        if (at < line.size() && !std::isdigit(static_cast<unsigned char>(line[at]))) {
            ++count->errors;
            std::fprintf(stderr, "error: %s\n", line.substr(at).c_str());
        }
    });
    const bool playing = scene.args.has("--play");
    const dev::DevArgs& args = scene.args;
    auto stage = scene.app.stage();
    // The loading overlay of the switches lives in the start-up's data set.
    Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
    Assets::preInitFactory->parseDataSet(
        (std::filesystem::path(scene.appDir) / Assets::dataSetPath("loading")).string(), "loading");
    Assets::init([&args, stage, playing] {
        // Battles start from the map, and go back there.
        GameStage::screenManager->activateScreen<MapScreen>();
        (void)engine::Clock::instance().callLater(1000, [&args] { makeBattle(args); });
        if (playing)
            return;
        if (args.has("--inventory")) {
            // The battle inventory over the battle, opened by its button.
            (void)engine::Clock::instance().callLater(6000, [stage] {
                auto screen = activeBattleScreen();
                if (auto button = screen ? screen->button(BattleScreen::BUTTON_INVENTORY) : nullptr)
                    tap(*stage, *button);
            });
            return;
        }
        for (double at : {6000.0, 12400.0})
            (void)engine::Clock::instance().callLater(at, [stage] { tapAttackIfLive(*stage); });
    });
    if (!playing)
        return true;
    const int rc = play(scene, count);
    std::fflush(stdout);
    return rc == 0;
}

const dev::SceneKindRegistration battle({"battle",
    "a battle on the battle screen: [--seed S] [--locale ru-RU] [--boss] [--dungeon] [--level L] [--effects N] [--preset] "
    "[--inventory] [--play] (give --frames 400 for a look mid-exchange)",
    buildBattleScene});

}
