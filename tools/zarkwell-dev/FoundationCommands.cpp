// Foundation commands: identifiers and the remote log.
#include "DevCommand.h"

#include "common/GUID.h"
#include "common/Helper.h"
#include "common/TcpLogger.h"
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

int printGuid(const std::vector<std::string>&)
{
    std::puts(GUID::create().c_str());
    return 0;
}

// Sends one event line and waits (up to 3 s of real time) until it has left.
int sendLog(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    std::string text;
    // Words are joined by single spaces, so spacing between separate shell arguments is not kept.
    for (const std::string& word : options.words())
        text += (text.empty() ? "" : " ") + word;
    if (text.empty()) {
        std::fputs("usage: zarkwell-dev log [--host ADDRESS] [--port N] TEXT\n", stderr);
        return 2;
    }
    // An option left out falls back to the logger's current host or port, so either can be changed
    // alone.
    TcpLogger::setTarget(options.get("--host", TcpLogger::host()),
        static_cast<uint16_t>(options.getInt("--port", TcpLogger::port())));
    auto& client = TcpLogger::client();
    // Taken before the line is sent, so that a later difference can only come from after this
    // point.
    const unsigned before = client.delivered();
    Helper::statLog(text);
    auto& clock = engine::Clock::instance();
    // 300 rounds of 10 ms make the 3 s. The engine's clock does not follow the sleep by itself
    // here, so it is advanced by the same 10 ms.
    for (int i = 0; i < 300 && client.inFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        clock.advance(10);
    }
    // An empty queue does not tell a sent line from a dropped one; only a changed count does.
    if (client.delivered() == before) {
        std::fprintf(stderr, "zarkwell-dev log: the line was dropped (no collector at %s:%u?)\n",
            TcpLogger::host().c_str(), static_cast<unsigned>(TcpLogger::port()));
        return 1;
    }
    return 0;
}

const dev::DevCommandRegistration guidCommand({"guid", "guid                                  print a new GUID", printGuid});
const dev::DevCommandRegistration logCommand(
    {"log", "log [--host A] [--port N] TEXT        send TEXT as one remote log line", sendLog});

}
