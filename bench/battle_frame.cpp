// The cost of one busy battle frame on the headless stage (the offscreen software
// renderer the game gets without a display): both figures animating, the ten dice
// rolling, a long log, a row of effect icons. Two figures per frame:
//   tree_cpu_ms  the clock, the animations and the tree's walk, with drawing switched off;
//   draw_ms      the same frame drawn at 960 x 640 and read back, so the drawing is in it.
// Prints the least of several runs (the machine is shared), beside the 30 fps budget.
#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "globals/UserSettings.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "objects/ScrollableTextField.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/EffectsDisplay.h"
#include "screens/BattleScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Opens a real battle, fills its log and effect row, then times five runs of 120 frames.
// openBattle sets up the shared game objects in the order they need each other and pumps the app
// until the battle screen is up; after that main moves the clock and the stage itself instead of
// calling app.frame. The stage is rendered twice per frame with no time passing in between, first
// with drawing off and then with it on, so both figures describe the same moment.
constexpr double frameMs = 1000.0 / 30;

// Returns null when no battle screen with both dice and log appears within 300 frames, which is
// ten seconds of game time at 30 fps.
std::shared_ptr<BattleScreen> openBattle(engine::app::App& app)
{
    const auto storage = std::filesystem::temp_directory_path() / "zarkwell-bench-battle";
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    Game::reset(ZW_APP_DIR, storage);
    Game::startUp();
    Game::userSettings->locale = "en-US";
    // Installed before the monster is generated, so that its random draws come from the fixed
    // seed.
    engine::Random::install(std::make_unique<engine::SeededRandom>(5));
    auto stage = app.stage();
    Assets::setup(ZW_APP_DIR);
    Assets::stage = stage;
    engine::anim::WorldClock::instance().attach(engine::Clock::instance());
    // Must be set before Assets::init, whose callback activates the battle through this manager.
    GameStage::screenManager = std::make_shared<ScreenManager>(stage);
    GameStage::popupManager = std::make_shared<PopupManager>(stage);
    Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
    Assets::preInitFactory->parseDataSet((std::filesystem::path(ZW_APP_DIR) / Assets::dataSetPath("loading")).string(),
        "loading");
    Assets::init([] {
        auto monster = model::characters::Monster::generateMonsterByLevel(3);
        GameStage::screenManager->activateBattle(std::make_shared<model::battle::BattleModel>(Game::player, monster));
    });
    for (int i = 0; i < 300; ++i) {
        app.frame(frameMs);
        // The cast gives null while another screen is active. Dice and log are waited for as well,
        // because main and keepBusy use them without a check.
        auto screen = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
        if (screen && screen->cubes() && screen->log())
            return screen;
    }
    return nullptr;
}

// Keeps the screen busy: five pairs of dice rolling again and again, figures swinging.
void keepBusy(BattleScreen& screen, int frame)
{
    // At 30 fps the dice roll every 2.5 s and the figures swing every second; both fall together
    // at frames 0, 150, 300 and 450.
    if (frame % 75 == 0) {
        screen.cubes()->clear(false);
        screen.cubes()->roll({6, 5, 4, 3, 2}, {1, 2, 3, 4, 1});
    }
    if (frame % 30 == 0)
        for (const BattleFigure* figure : {&screen.heroFigure(), &screen.monsterFigure()})
            if (figure->clip)
                figure->clip->play("ATTACK_NORMAL");
}

// Reading even one pixel makes SDL carry out its queued drawing first, so a time taken afterwards
// includes the rendering. The pitch of 4 is the size of one ARGB pixel.
void readBack(engine::render::Renderer& renderer)
{
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

}

int main()
{
    engine::app::AppOptions options;
    options.headless = true;
    engine::app::App app(options);
    auto screen = openBattle(app);
    if (!screen) {
        std::fprintf(stderr, "battle_frame: the battle screen did not open\n");
        return 1;
    }
    for (int line = 0; line < 80; ++line) {
        screen->log()->append("Hero hits the monster hard and the monster staggers back for ");
        screen->log()->append(std::to_string(line), 0xFF7920);
        screen->log()->newLine();
    }
    using model::Effect;
    using model::EffectTypes;
    screen->effects()->update({Effect(EffectTypes::HpUp, 2, 3), Effect(EffectTypes::IceDice, 4, 1),
        Effect(EffectTypes::StrengthDown, 1, 2), Effect(EffectTypes::AcidDice, 0, 1), Effect(EffectTypes::DefenseUp, 1, 2),
        Effect(EffectTypes::FlameDice, 0, 1), Effect(EffectTypes::Stun, 2, 2)});

    auto& renderer = app.renderer();
    auto stage = app.stage();
    const auto toOutput = app.stageToOutput();
    using Clock = std::chrono::steady_clock;
    std::vector<double> cpuRuns, drawRuns;
    // Counts on across the runs: the second run covers frames 120 to 239 and rolls the dice at 150
    // and 225.
    int frame = 0;
    for (int run = 0; run < 5; ++run) {
        constexpr int frames = 120;
        double cpu = 0, draw = 0;
        for (int i = 0; i < frames; ++i, ++frame) {
            keepBusy(*screen, frame);
            auto ms = [](Clock::time_point a, Clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            const auto start = Clock::now();
            // This clock takes milliseconds, the stage below takes seconds. openBattle attached
            // the animations' world clock to it.
            engine::Clock::instance().advance(frameMs);
            stage->advanceFrame(frameMs / 1000.0);
            const auto ticked = Clock::now();
            renderer.setDrawing(false);
            stage->renderStage(renderer, toOutput, 0x231C17);
            renderer.setDrawing(true);
            const auto walked = Clock::now();
            stage->renderStage(renderer, toOutput, 0x231C17);
            readBack(renderer);
            const auto drawn = Clock::now();
            // Both sums include the tick. If the tick takes 1 ms, the undrawn walk 2 and the drawn
            // pass 5, cpu gains 3 and draw gains 6.
            cpu += ms(start, walked);
            draw += ms(start, ticked) + ms(walked, drawn);
        }
        cpuRuns.push_back(cpu / frames);
        drawRuns.push_back(draw / frames);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.sdl(), &info);
    std::printf("renderer: %s, %u quads a frame, 960 x 640 output\n", info.name ? info.name : "?",
        renderer.quadsThisFrame());
    // Each least is picked on its own, so the two may come from different runs.
    std::printf("battle_frame tree_cpu_ms=%.3f draw_ms=%.3f budget_ms=33.3\n",
        *std::min_element(cpuRuns.begin(), cpuRuns.end()), *std::min_element(drawRuns.begin(), drawRuns.end()));
    return 0;
}
