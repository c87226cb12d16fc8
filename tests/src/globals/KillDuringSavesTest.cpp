// The game model killed with SIGKILL at random moments while it saves: after each kill
// a fresh start must load the save, the road, the explored levels, the settings and the
// identity, with nothing lost that was written before the kill, and leave no temporary
// file behind. The moments come from a seeded generator, so a failing round repeats.
//
// CI runs a short form; ZW_KILL_ROUNDS sets the number of kills (tools/kill-test.sh: 100).
#include "src/RegistryFixture.h"

#include "engine/io/Folders.h"
#include "globals/AppData.h"
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/MapModel.h"
#include "model/Player.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The volume the child writes at step k (every third step).
double volumeAt(uint32_t k)
{
    return static_cast<double>(k % 100) / 100.0;
}

std::size_t temporariesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for (const std::string& name : engine::io::listFolder(folder))
        count += engine::io::isTemporaryName(name) ? 1 : 0;
    return count;
}

class KillDuringSaves : public RegistryFixture {
protected:
    // The child: starts the game as a player would, then saves without end, telling the
    // parent each step that has been written whole.
    [[noreturn]] void runChild(int out)
    {
        resetRegistry();
        Game::startUp();
        const char ready = 'r';
        (void)!::write(out, &ready, 1);
        for (uint32_t k = 1;; ++k) {
            Game::player->gold = k;
            Game::player->globalPosition = 2 + k;
            Game::saveData->save();
            if (k % 3 == 0) {
                Game::userSettings->soundVolume = volumeAt(k);
                Game::userSettings->save();
            }
            if (k % 5 == 0) {
                Game::mapModel->getTile(20 * k);
                Game::mapTileLevelData->onMove();
            }
            (void)!::write(out, &k, sizeof k);
        }
    }
};

}

TEST_F(KillDuringSaves, NothingIsLostAndNothingLeftBehind)
{
    useShippedApplicationFolder();
    const char* env = std::getenv("ZW_KILL_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : 12;
    std::mt19937 moments(20240613);
    std::uniform_int_distribution<int> delayMicros(0, 150000);

    // The first start makes the identity that every later start must find again.
    {
        Game::startUp();
    }
    const std::string guid = Game::appData->guid;
    ASSERT_FALSE(guid.empty());

    uint32_t previousGold = 30;  // a new game's, while no save was written
    double previousVolume = 1;
    std::size_t previousRoad = 0;
    std::size_t totalSteps = 0, leftBehind = 0;
    double slowestStartMs = 0;
    for (int round = 0; round < rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            runChild(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1) << "the child did not start, round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(moments)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        uint32_t confirmed = 0, step = 0;
        while (::read(pipeEnds[0], &step, sizeof step) == sizeof step)
            confirmed = step;
        ::close(pipeEnds[0]);
        totalSteps += confirmed;
        leftBehind += temporariesIn(storageDir) + temporariesIn(storageDir / "save");

        const auto started = std::chrono::steady_clock::now();
        resetRegistry();
        Game::startUp();
        slowestStartMs = std::max(slowestStartMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        SCOPED_TRACE("round " + std::to_string(round) + ", steps written " + std::to_string(confirmed));

        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("error load save"), std::string::npos) << line;
            EXPECT_EQ(line.find("Game.ctor"), std::string::npos) << line;
            EXPECT_EQ(line.find("readXml"), std::string::npos) << line;
            EXPECT_EQ(line.find("AppData.load"), std::string::npos) << line;
        }
        EXPECT_EQ(Game::appData->guid, guid);
        EXPECT_FALSE(Game::scenario->isEnabled);  // no new game was forced
        // The save holds the last step written whole, or the one being written.
        const uint32_t gold = Game::player->gold;
        EXPECT_TRUE(gold == confirmed || gold == confirmed + 1 || (confirmed == 0 && gold == previousGold)) << gold;
        if (Game::saveData->exists()) {
            EXPECT_EQ(Game::player->globalPosition, gold + 2);
        }
        // The settings likewise: the last volume written whole, or the next.
        const uint32_t lastSettings = confirmed / 3 * 3;
        const double expected = lastSettings == 0 ? previousVolume : volumeAt(lastSettings);
        const double next = (confirmed + 1) % 3 == 0 ? volumeAt(confirmed + 1) : expected;
        const double volume = Game::userSettings->soundVolume;
        EXPECT_TRUE(std::abs(volume - expected) < 1e-9 || std::abs(volume - next) < 1e-9) << volume;
        // The road never shrinks and reaches every tile asked for before the kill.
        const std::size_t road = Game::mapTilesSaveData->loadAll().size();
        EXPECT_GE(road, std::max<std::size_t>(previousRoad, confirmed >= 5 ? 20 * (confirmed / 5 * 5) + 1 : 0));
        if (confirmed >= 5) {
            EXPECT_GE(Game::mapTileLevelData->exploredIndex, 2 + confirmed / 5 * 5);
        }
        EXPECT_EQ(temporariesIn(storageDir) + temporariesIn(storageDir / "save"), 0u);

        previousGold = gold;
        previousVolume = volume;
        previousRoad = road;
    }
    std::printf("[ kill test ] %d kills, %zu whole save steps before them, %zu temporaries left by kills "
                "and removed at the next start, slowest start %.0f ms\n",
        rounds, totalSteps, leftBehind, slowestStartMs);
}
