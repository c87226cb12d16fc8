#pragma once
#include "engine/io/TcpClient.h"

#include <cstdint>
#include <functional>
#include <string>

// Puts one remote log line on the wire: "Zarkwell", the sequence number (0 to 999,
// then 0 again), the install GUID, the start GUID and the message, joined by "::";
// sent on its own TCP connection as a 16-bit big-endian length and the UTF-8 bytes.
// The log never fails or holds its caller: a line the collector does not take is
// dropped. The host is the setting ZARKWELL_LOG_HOST (default 127.0.0.1).
class TcpLogger {
public:
    TcpLogger() = delete;

    static constexpr uint16_t defaultPort = 7111;
    static constexpr const char* gameWord = "Zarkwell";
    static constexpr std::size_t maxLineBytes = 65535;

    // Makes the line (taking the next sequence number) and sends it; returns at once.
    static void log(const std::string& message);
    // The line for `message` with the next sequence number, as log() makes it.
    static std::string makeLine(const std::string& message);
    // Length prefix and bytes; empty when the line is longer than maxLineBytes.
    static std::string frame(const std::string& line);

    static void setTarget(const std::string& host, uint16_t port);
    static const std::string& host();
    static uint16_t port();
    // While set, lines go to `capture` instead of the network (tests, tools).
    static void setCapture(std::function<void(const std::string& line)> capture);
    static engine::io::TcpClient& client();

    // Sequence 0, the target from the settings, no capture (tests; the registry reset calls it).
    static void reset();
};
