#pragma once
#include "engine/core/Clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::io {

// Sends byte strings, each on its own new TCP connection, without ever holding the
// caller: `send` only opens a non-blocking socket; the connect completes and the
// bytes are written later, when a timer of the clock polls the socket. A connection
// that is refused, lost, or not done within the timeout is dropped with its bytes;
// nothing is retried or queued. At most `maxInFlight` connections are open at once;
// bytes sent beyond that are dropped.
class TcpClient {
public:
    explicit TcpClient(Clock& clock = Clock::instance());
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Returns false when the bytes were dropped at once (too many in flight, or a host
    // that is no numeric IPv4 or IPv6 address: names are never looked up, so sending
    // never waits for a resolver).
    bool send(const std::string& host, uint16_t port, std::string bytes);
    // Polls every open connection once (the clock's timer calls it every pollPeriodMs).
    void poll();

    // Closes every open connection, dropping its bytes.
    void cancelAll();

    std::size_t inFlight() const { return _connections.size(); }
    // Counts since construction, for tests and tools.
    unsigned delivered() const { return _delivered; }
    unsigned dropped() const { return _dropped; }

    void setTimeoutMs(double ms) { _timeoutMs = ms; }
    void setMaxInFlight(std::size_t count) { _maxInFlight = count; }

    static constexpr double pollPeriodMs = 10;
    static bool isNumericAddress(const std::string& host);

private:
    struct Connection;
    bool advanceConnection(Connection& c);  // true when finished (sent or dropped)
    void ensurePolling();

    Clock& _clock;
    std::vector<std::unique_ptr<Connection>> _connections;
    std::shared_ptr<Timer> _timer;
    double _timeoutMs = 3000;
    std::size_t _maxInFlight = 32;
    unsigned _delivered = 0;
    unsigned _dropped = 0;
};

}
