/*
 * Sends byte strings over TCP from the caller's own thread without blocking it. A call to send
 * checks the limit and the address, starts a non-blocking connect and stores a Connection; a clock
 * timer then calls poll, which moves each connection on until it is finished. A finished one is
 * counted as delivered or dropped and erased, and erasing closes its socket. The timer runs only
 * while connections are open.
 */
#include "engine/io/TcpClient.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::io {

// Owns its socket: destroying the object closes it, whether it leaves the list or send gives up
// early. `written` is how much of `bytes` the kernel has taken so far.
struct TcpClient::Connection {
    int fd = -1;
    std::string bytes;
    std::size_t written = 0;
    double startedMs = 0;
    ~Connection()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

struct Address {
    sockaddr_storage storage {};
    socklen_t length = 0;
};

// Numeric addresses only: a host-name look-up would hold the frame for as long as the
// resolver takes, and a failed one would have to be retried by guesswork.
bool resolve(const std::string& host, uint16_t port, Address& out)
{
    // sockaddr_storage is large enough and aligned for both address kinds. The family is filled in
    // only after a successful parse, and send reads it back to create a matching socket.
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out.storage);
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        out.length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        out.length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

}

TcpClient::TcpClient(Clock& clock) : _clock(clock)
{
}

bool TcpClient::isNumericAddress(const std::string& host)
{
    Address unused;
    return resolve(host, 0, unused);
}

TcpClient::~TcpClient()
{
    // The timer's callback holds `this`, so it must not fire after destruction. Open sockets close
    // with the list.
    if (_timer)
        _timer->stop();
}

bool TcpClient::send(const std::string& host, uint16_t port, std::string bytes)
{
    Address address;
    // The limit is tested before a socket exists, so a refused send uses no descriptor.
    if (_connections.size() >= _maxInFlight || !resolve(host, port, address)) {
        ++_dropped;
        return false;
    }
    int fd = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ++_dropped;
        return false;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->bytes = std::move(bytes);
    c->startedMs = _clock.now();
    // EINPROGRESS is the normal answer of a non-blocking connect. On any other error `c` goes out
    // of scope and closes the socket.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address.storage), address.length) != 0 && errno != EINPROGRESS) {
        ++_dropped;
        return false;
    }
    // Even a connect that completed at once is written from the next poll, never here.
    _connections.push_back(std::move(c));
    ensurePolling();
    return true;
}

void TcpClient::cancelAll()
{
    // Counted before the clear, while the size still tells how many are lost.
    _dropped += static_cast<unsigned>(_connections.size());
    _connections.clear();
    if (_timer)
        _timer->stop();
    _timer.reset();
}

void TcpClient::ensurePolling()
{
    // One timer serves all connections, so a running one is kept.
    if (_timer && _timer->isRunning())
        return;
    _timer = _clock.startTimer(pollPeriodMs, 0, [this](Timer&) { poll(); });
}

void TcpClient::poll()
{
    auto finished = [this](std::unique_ptr<Connection>& c) { return advanceConnection(*c); };
    // advanceConnection returns true for delivered and dropped alike; erasing the entry closes the
    // socket.
    _connections.erase(std::remove_if(_connections.begin(), _connections.end(), finished), _connections.end());
    if (_connections.empty() && _timer) {
        _timer->stop();
        _timer.reset();
    }
}

bool TcpClient::advanceConnection(Connection& c)
{
    auto drop = [this] {
        ++_dropped;
        return true;
    };
    // The time runs from send, so connecting and writing share one limit.
    if (_clock.now() - c.startedMs > _timeoutMs)
        return drop();
    pollfd p {c.fd, POLLOUT, 0};
    // A wait of 0 makes this a mere look; a socket that is not yet writable gets its next turn at
    // the next poll.
    int ready = ::poll(&p, 1, 0);
    if (ready < 0)
        return errno == EINTR ? false : drop();
    if (ready == 0)
        return false;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
        return drop();
    int error = 0;
    socklen_t length = sizeof(error);
    // A writable socket only means that the connect has ended; SO_ERROR tells whether it
    // succeeded.
    if (::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return drop();
    while (c.written < c.bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // program. If the kernel takes 60000 of 100000 bytes and then reports EAGAIN, the next
        // poll goes on at byte 60000.
        ssize_t n = ::send(c.fd, c.bytes.data() + c.written, c.bytes.size() - c.written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return false;
        if (n <= 0)
            return drop();
        c.written += static_cast<std::size_t>(n);
    }
    ::shutdown(c.fd, SHUT_WR);
    // Means that the kernel has taken all bytes, not that the peer has read them.
    ++_delivered;
    return true;
}

}
