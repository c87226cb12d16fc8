/*
 * Numbers log lines and hands them to one shared TCP client. log builds the line, then either the
 * capture function takes it whole or frame packs it for sending. Sequence, target and capture live
 * in one state object, filled from the environment on first use and again by reset.
 */
#include "common/TcpLogger.h"

#include "Game.h"
#include "engine/io/Folders.h"
#include "globals/AppData.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct LoggerState {
    unsigned sequence = 0;
    std::string host;
    uint16_t port = TcpLogger::defaultPort;
    std::function<void(const std::string&)> capture;
};

std::string settingHost();
uint16_t settingPort();

LoggerState& state()
{
    // The setting functions run while this static is being built, so they must not call state()
    // themselves. Later changes of the environment count only after reset.
    static LoggerState s{0, settingHost(), settingPort(), nullptr};
    return s;
}

// Says once, at the first line, that a collector named by host name hears nothing.
void checkHost(const std::string& host)
{
    if (!engine::io::TcpClient::isNumericAddress(host))
        std::fprintf(stderr, "remote log: the collector's host \"%s\" is not a numeric address; no line is sent\n",
            host.c_str());
}

std::string settingHost()
{
    const char* setting = std::getenv("ZARKWELL_LOG_HOST");
    // A variable set to empty text counts as not set.
    std::string host = setting && *setting ? setting : "127.0.0.1";
    checkHost(host);
    return host;
}

uint16_t settingPort()
{
    const char* port = std::getenv("ZARKWELL_LOG_PORT");
    if (!port || !*port)
        return TcpLogger::defaultPort;
    long value = std::strtol(port, nullptr, 10);
    // Text without a leading number parses as 0, so it gets the default port, as do 0 and 65536.
    return value > 0 && value < 65536 ? static_cast<uint16_t>(value) : TcpLogger::defaultPort;
}

// The word keeps the GUID's place in the line filled.
std::string orNull(const std::string& guid)
{
    return guid.empty() ? "null" : guid;
}

}

void TcpLogger::log(const std::string& message)
{
    // A line names no folder of this machine: the login name lives in them.
    std::string line = makeLine(engine::io::Folders::instance().withRelativeNames(message));
    if (state().capture) {
        state().capture(line);
        return;
    }
    std::string bytes = frame(line);
    // A line too long to frame is dropped, but its sequence number is already used.
    if (!bytes.empty())
        client().send(state().host, state().port, std::move(bytes));
}

std::string TcpLogger::makeLine(const std::string& message)
{
    const std::string installGuid = Game::appData ? Game::appData->guid : "";
    std::string line = std::string(gameWord) + "::" + std::to_string(state().sequence) + "::" + orNull(installGuid)
        + "::" + orNull(Game::sessionGuid) + "::" + message;
    state().sequence = (state().sequence + 1) % 1000;
    return line;
}

std::string TcpLogger::frame(const std::string& line)
{
    if (line.size() > maxLineBytes)
        return "";
    std::string bytes;
    bytes.reserve(line.size() + 2);
    // High byte first: a line of 300 bytes starts with 0x01 0x2C.
    bytes.push_back(static_cast<char>((line.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(line.size() & 0xFF));
    bytes += line;
    return bytes;
}

void TcpLogger::setTarget(const std::string& host, uint16_t port)
{
    // Only a warning: the target is stored either way.
    checkHost(host);
    state().host = host;
    state().port = port;
}

const std::string& TcpLogger::host()
{
    return state().host;
}

uint16_t TcpLogger::port()
{
    return state().port;
}

void TcpLogger::setCapture(std::function<void(const std::string& line)> capture)
{
    // An empty function sends lines to the network again.
    state().capture = std::move(capture);
}

engine::io::TcpClient& TcpLogger::client()
{
    static engine::io::TcpClient tcp;
    return tcp;
}

void TcpLogger::reset()
{
    state() = LoggerState{0, settingHost(), settingPort(), nullptr};
    client().cancelAll();
}
