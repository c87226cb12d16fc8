// The frame cost of each real screen as a player meets it: the title menu, the map in
// the middle of a walk, a battle in the middle of an exchange, the town, the shop with
// 40 rows in its list, the inventory, the quest journal, the teleport and a dungeon run. Two figures per screen, each the least of several runs:
//   tree_cpu_ms  the clock, the animations and the tree's walk, with drawing switched off;
//   frame_ms     the same frame drawn (at 960 x 640 unless told) and read back, so the drawing is in it;
//   frame_thread_cpu_ms  the same in this thread's processor time (steadier on a loaded machine).
//
//   bench_screen_frames            headless: the software renderer on a surface
//   bench_screen_frames --window   a hidden window's renderer (under SDL_VIDEODRIVER=offscreen
//                                  that is OpenGL on Mesa)
//   bench_screen_frames --size 1920x1080  another output size (a maximised window)
//   bench_screen_frames --no-shortcuts  without the software renderer's shortcuts (kept
//                                  copies of stretched pictures, opaque regions copied), to compare
// Goals: the tree under 1 ms on every screen, the whole frame inside the 33 ms budget.
#include "GameShell.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Button.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "globals/UserSettings.h"
#include "mechanics/ExpMechanics.h"
#include "model/DungeonModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "objects/map/Cube.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/BattleScreen.h"
#include "screens/DungeonScreen.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"
#include "screens/ShopScreen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double frameMs = 1000.0 / 30;
using WallClock = std::chrono::steady_clock;

double msBetween(WallClock::time_point a, WallClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// This thread's processor time in ms: on a shared, loaded machine it leaves out the time
// the thread waited for a core (the software renderer draws on this thread; a GPU
// driver's own threads are not in it).
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Screen {
    const char* name;
    std::function<void()> open;      // asks for the screen
    std::function<bool()> ready;     // it is up and as the measure wants it
    std::function<void(int frame)> keepBusy;
};

void tap(engine::app::App& app, const std::shared_ptr<engine::display::DisplayObject>& object)
{
    if (!object)
        return;
    engine::display::SceneProbe probe(app.stage());
    probe.tapAt(probe.centreOf(*object));
}

template <typename T>
std::shared_ptr<T> active()
{
    return std::dynamic_pointer_cast<T>(GameStage::screenManager->activeScreen());
}

bool settled()
{
    return GameStage::screenManager->activeScreen() && !GameStage::screenManager->isSwitching();
}

std::vector<Screen> screens(engine::app::App& app)
{
    return {
        {"title", [] { GameStage::screenManager->activateScreen<MainMenuScreen>(); }, settled, [](int) {}},
        {"map_walking", [] { GameStage::screenManager->activateScreen<MapScreen>(); },
            [] { return settled() && active<MapScreen>(); },
            [&app](int) {
                // A new throw whenever the last walk is over; any popup it brings is answered.
                auto map = active<MapScreen>();
                if (!map) {
                    if (settled())
                        GameStage::screenManager->activateScreen<MapScreen>();
                    return;
                }
                engine::display::SceneProbe probe(app.stage());
                for (const char* answer : {"BUTTON_OK", "BUTTON_NO"})
                    if (auto button = std::dynamic_pointer_cast<engine::display::Button>(probe.tryFind(answer));
                        button && button->stage() && button->enabled()) {
                        tap(app, button);
                        return;
                    }
                if (!Game::isLocked())
                    tap(app, map->cube());
            }},
        {"battle_exchange",
            [] {
                auto& hero = *Game::player->hero();
                hero.maxHealth = 100000;  // long enough to measure
                hero.resetHealth();
                auto monster = model::characters::Monster::generateMonsterByLevel(4);
                monster->maxHealth = 100000;
                monster->resetHealth();
                GameStage::screenManager->activateBattle(std::make_shared<model::battle::BattleModel>(Game::player, monster));
            },
            [] { return settled() && active<BattleScreen>(); },
            [&app](int) {
                auto battle = active<BattleScreen>();
                if (auto attack = battle ? battle->button(BattleScreen::BUTTON_ATTACK) : nullptr;
                    attack && attack->enabled() && battle->isEnabled())
                    tap(app, attack);
            }},
        {"town", [] { GameStage::screenManager->activateScreen<TownScreen>(); }, settled, [](int) {}},
        {"shop_40_rows",
            [] {
                auto& stock = Game::mainModel->shopItems;
                stock.clear();
                Game::itemComponentsManager->load();
                for (int tries = 0; tries < 5000 && stock.size() < 40; ++tries)
                    if (auto item = Game::itemComponentsManager->generateItemByLevel(4); item && item->type() == "weapon")
                        stock.push_back(item);
                GameStage::screenManager->activateScreen<ShopScreen>();
            },
            [] {
                auto shop = active<ShopScreen>();
                return settled() && shop && shop->list("weapon", true);
            },
            [&app](int frame) {
                // The list dragged up and down, as a player looks through it.
                auto shop = active<ShopScreen>();
                auto list = shop ? shop->list("weapon", true) : nullptr;
                if (!list || frame % 45 != 0)
                    return;
                engine::display::SceneProbe probe(app.stage());
                const auto centre = probe.centreOf(*list);
                const float dy = frame % 90 == 0 ? -80.f : 80.f;
                probe.drag(centre, {centre.x, centre.y + dy}, 6);
            }},
        {"inventory", [] { GameStage::screenManager->activateScreen<InventoryScreen>(); }, settled, [](int) {}},
        {"journal", [] { GameStage::screenManager->activateScreen<QuestsScreen>(); }, settled, [](int) {}},
        {"teleport", [] { GameStage::screenManager->activateScreen<TeleportScreen>(); }, settled, [](int) {}},
        {"dungeon_asking",
            [] {
                // One battle won already: the run asks before the next.
                auto run = std::make_shared<model::DungeonModel>(0, 4);
                run->monsterIndex = 1;
                GameStage::screenManager->activateDungeon(run);
            },
            [] { return settled() && active<DungeonScreen>(); }, [](int) {}},
    };
}

void readBack(engine::render::Renderer& renderer)
{
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

struct Figures {
    double treeMs = 1e9, frameMs = 1e9, frameCpuMs = 1e9;
    unsigned quads = 0;
    std::size_t copies = 0;
};

Figures measure(engine::app::App& app, const Screen& screen)
{
    auto& renderer = app.renderer();
    auto stage = app.stage();
    const auto toOutput = app.stageToOutput();
    Figures best;
    int frame = 0;
    for (int run = 0; run < 4; ++run) {
        constexpr int frames = 90;
        double tree = 0, whole = 0, wholeCpu = 0;
        for (int i = 0; i < frames; ++i, ++frame) {
            screen.keepBusy(frame);
            const auto start = WallClock::now();
            const double startCpu = threadCpuMs();
            engine::Clock::instance().advance(frameMs);
            stage->advanceFrame(frameMs / 1000.0);
            const auto ticked = WallClock::now();
            const double tickedCpu = threadCpuMs();
            renderer.setDrawing(false);
            stage->renderStage(renderer, toOutput, 0x231C17);
            renderer.setDrawing(true);
            const auto walked = WallClock::now();
            const double walkedCpu = threadCpuMs();
            stage->renderStage(renderer, toOutput, 0x231C17);
            readBack(renderer);
            const auto drawn = WallClock::now();
            wholeCpu += tickedCpu - startCpu + threadCpuMs() - walkedCpu;
            tree += msBetween(start, walked);
            whole += msBetween(start, ticked) + msBetween(walked, drawn);
        }
        best.treeMs = std::min(best.treeMs, tree / frames);
        best.frameMs = std::min(best.frameMs, whole / frames);
        best.frameCpuMs = std::min(best.frameCpuMs, wholeCpu / frames);
        best.quads = std::max(best.quads, renderer.quadsThisFrame());
        best.copies = std::max(best.copies, renderer.copiesKept());
    }
    return best;
}

}

int main(int argc, char** argv)
{
    bool windowed = false, copies = true;
    engine::app::AppOptions options;
    for (int i = 1; i < argc; ++i) {
        windowed = windowed || std::strcmp(argv[i], "--window") == 0;
        copies = copies && std::strcmp(argv[i], "--no-shortcuts") != 0;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc
            && std::sscanf(argv[++i], "%dx%d", &options.windowWidth, &options.windowHeight) != 2) {
            std::fprintf(stderr, "--size takes WIDTHxHEIGHT, as 1920x1080\n");
            return 2;
        }
    }
    options.headless = !windowed;
    engine::app::App app(options);
    app.renderer().setShortcuts(copies);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer().sdl(), &info);
    std::printf("renderer: %s (%s), %d x %d output\n", info.name ? info.name : "?", windowed ? "window" : "headless",
        options.windowWidth, options.windowHeight);
    double worstTree = 0;
    int failures = 0;
    for (const Screen& screen : screens(app)) {
        bench::startShell(app, "zarkwell-bench-screens");
        bench::makePlayer();
        bool ready = false;
        Assets::init([&] {
            screen.open();
            ready = true;
        });
        int i = 0;
        for (; i < 900 && !(ready && screen.ready()); ++i)
            app.frame(frameMs);
        // The opening fade and the figures' entrance are over before the measure.
        for (int settle = 0; settle < 90; ++settle, ++i) {
            screen.keepBusy(settle);
            app.frame(frameMs);
        }
        if (!screen.ready()) {
            std::printf("%-16s did not open\n", screen.name);
            ++failures;
            continue;
        }
        const Figures f = measure(app, screen);
        worstTree = std::max(worstTree, f.treeMs);
        std::printf("%-16s tree_cpu_ms=%.3f frame_ms=%.2f frame_thread_cpu_ms=%.2f quads=%u copies=%zu budget_ms=33.3\n",
            screen.name, f.treeMs, f.frameMs, f.frameCpuMs, f.quads, f.copies);
        std::fflush(stdout);
    }
    GameStage::reset();
    std::printf("worst tree_cpu_ms=%.3f (goal: under 1 ms on every screen)\n", worstTree);
    return failures == 0 ? 0 : 1;
}
