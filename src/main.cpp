// The program for now: the model half of the start-up, then a clean exit once the
// "start" line has left. The window and the screens take over this file later.
#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Folders.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    engine::io::Folders::instance().configure(argc, argv);
    engine::Random::install(std::make_unique<engine::SeededRandom>());
    Game game;
    std::printf("start %s\n", Game::sessionGuid.c_str());

    // Give the log lines up to a second to reach the collector.
    auto& clock = engine::Clock::instance();
    for (int i = 0; i < 100 && TcpLogger::client().inFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        clock.advance(10);
    }
    return 0;
}
