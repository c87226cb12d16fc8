#pragma once
// The base of the tests that show screens and popups: the display fixture plus the
// screen and popup managers on the test's stage, the model's start-up and the first
// loads it asks for, the clock run in the app's frames, switches that wait until the
// next screen stands, and the hero's bag and road as a test starts from them. Each
// family of screen tests (the shell, the front end, the map) builds its set-up from
// these pieces; the managers go before the stage, so no screen or popup outlives a test.
#include "src/base/DisplayFixture.h"
#include "src/common/sound/SoundTestSupport.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/BaseScreen.h"
#include "common/sound/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Random.h"
#include "engine/display/SceneProbe.h"
#include "globals/MapTileLeveData.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class ScreenFixture : public DisplayFixture {
protected:
    static constexpr double kFrameMs = 1000.0 / 30;

    void TearDown() override
    {
        GameStage::screenManager.reset();
        GameStage::popupManager.reset();
        DisplayFixture::TearDown();
    }

    // --- set-up pieces, in the order a fixture calls them ---

    // A road file of `length` plain tiles of no danger, the town at 1 and the special
    // tiles (index -> road code). Written before the registry is made: the road file is
    // read as it is built.
    void writeRoad(const std::map<int, int>& special, int length)
    {
        writeStorage("save/mapTilesSave.xml", fixtureRoad(special, length));
    }
    static std::string fixtureRoad(const std::map<int, int>& special, int length = 400)
    {
        std::ostringstream road;
        road << "<mapTilesSaveData>\n    <tiles>\n";
        for (int i = 0; i < length; ++i) {
            int code = i == 1 ? -1 : 1;  // -1: a town
            if (auto it = special.find(i); it != special.end())
                code = it->second;
            road << "        <tile index=\"" << i << "\" typeIndex=\"" << code << "\" dangerLevel=\"0\" />\n";
        }
        road << "    </tiles>\n</mapTilesSaveData>\n";
        return road.str();
    }

    // The model's start-up (the save's place, the settings, the models) over the
    // application folder in use, its assets read from there onto this stage.
    void startGame()
    {
        Game::startUp();
        Assets::setup(appDir);
        Assets::stage = stage;
    }

    // The controls atlas alone, as the first load brings it; false when it did not load.
    bool loadControls()
    {
        Assets::enqueueFile("controls.png", "controls");
        Assets::enqueueFile("controls.xml", "controlsXml");
        bool loaded = false;
        Assets::_assets->loadQueue([&](double ratio) { loaded = loaded || ratio >= 1; });
        runClockUntil([&] { return loaded; });
        return loaded;
    }

    // The start-up's first load: the fonts, the common atlases and the data sets (the
    // tutorial's pointer among them); false when it did not complete.
    bool runFirstLoad()
    {
        bool ready = false;
        Assets::init([&] { ready = true; });
        runClockUntil([&] { return ready; });
        return ready;
    }

    // The screen and popup managers on this stage; the model's hooks are left to the
    // caller (GameStage::installHooks), as some tests show screens without them.
    void makeManagers()
    {
        GameStage::popupManager = std::make_shared<PopupManager>(stage);
        GameStage::screenManager = std::make_shared<ScreenManager>(stage);
    }

    // The hero on `tile`, the road explored up to it, at `hour` o'clock.
    static void standOn(uint32_t tile, double hour)
    {
        Game::player->globalPosition = tile;
        Game::mapTileLevelData->onMove();
        Game::mainModel->setHour(hour);
    }

    // Every later draw of the random source from `seed`.
    static void seedDraws(unsigned seed) { engine::Random::install(std::make_unique<engine::SeededRandom>(seed)); }

    // The bag of a new game without its consumables: each test carries the stacks it needs.
    static void dropConsumables()
    {
        auto& inventory = *Game::player->inventory;
        for (const auto& stack : std::vector(inventory.useItems))
            std::erase(inventory.allItems, stack);
        inventory.useItems.clear();
    }

    // Music read from memory (path -> bytes) and played on a silent device.
    static std::shared_ptr<soundtest::MemoryFetcher> musicFrom(std::map<std::string, std::vector<uint8_t>> files)
    {
        engine::audio::AudioDevice::install(std::make_unique<engine::audio::SilentAudioDevice>());
        auto fetcher = std::make_shared<soundtest::MemoryFetcher>();
        fetcher->files = std::move(files);
        if (!Assets::musicManager)
            Assets::musicManager = std::make_shared<SoundManager>(true);
        Assets::musicManager->soundFetcher = fetcher;
        return fetcher;
    }

    // --- time, as the app runs it ---

    // One frame: the clock moves, then the frame goes out.
    void frame(double ms = kFrameMs)
    {
        engine::Clock::instance().advance(ms);
        stage->advanceFrame(ms / 1000);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Frames of `frameMs` until `done` or `limitMs` of game time.
    void runFramesUntil(const std::function<bool()>& done, double limitMs = 10000, double frameMs = kFrameMs)
    {
        for (double t = 0; t < limitMs && !done(); t += frameMs)
            frame(frameMs);
    }
    // The clock alone, a frame's time at a step, until `done` or `limitMs` of game time;
    // the stage draws no frame.
    static void runClockUntil(const std::function<bool()>& done, double limitMs = 10000)
    {
        for (double t = 0; t < limitMs && !done(); t += kFrameMs)
            engine::Clock::instance().advance(kFrameMs);
    }
};

// Stand-ins for the screens that the screens under test lead to, named as the real
// ones: the switch and the way back go by class name, and the real map and town would
// ask for art and data a test may not give them.
namespace standin {
class MapScreen : public BaseScreen {};
class TownScreen : public BaseScreen {};
}
