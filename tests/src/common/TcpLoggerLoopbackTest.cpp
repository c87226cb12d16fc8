// The remote log against a collector on this machine: what arrives on the wire, and
// that the caller is never held by a collector that takes nothing.
#include "common/TcpLogger.h"
#include "src/RegistryFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket on 127.0.0.1 with a port of the system's choice.
struct Listener {
    int fd = -1;
    uint16_t port = 0;
    explicit Listener(int backlog = 8)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd); }

    // Everything one accepted connection carries until its writer closes it.
    std::string acceptAll(engine::Clock& clock)
    {
        std::string bytes;
        // Let the clock drive the logger until its line has left.
        for (int i = 0; i < 300 && TcpLogger::client().inFlight() > 0; ++i) {
            clock.advance(10);
            ::poll(nullptr, 0, 1);
        }
        pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return bytes;
        int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return bytes;
        char buffer[4096];
        for (;;) {
            pollfd q {c, POLLIN, 0};
            if (::poll(&q, 1, 1000) <= 0)
                break;
            ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(c);
        return bytes;
    }
};

}

class TcpLoggerLoopback : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        TcpLogger::setCapture(nullptr);
    }
    engine::Clock& clock = engine::Clock::instance();
};

TEST_F(TcpLoggerLoopback, CollectorSeesTheFramedLine)
{
    Listener collector;
    TcpLogger::setTarget("127.0.0.1", collector.port);
    TcpLogger::log("0::start::version=1::id=\xD0\xB6");
    const std::string bytes = collector.acceptAll(clock);
    const std::string line = "Zarkwell::0::null::null::0::start::version=1::id=\xD0\xB6";
    ASSERT_EQ(bytes.size(), line.size() + 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), line.size() >> 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), line.size() & 0xFF);
    EXPECT_EQ(bytes.substr(2), line);
}

TEST_F(TcpLoggerLoopback, ReturnsAtOnceWhenTheCollectorTakesNothing)
{
    Listener silent(1);  // never accepts, never reads
    TcpLogger::setTarget("127.0.0.1", silent.port);
    const unsigned before = TcpLogger::client().delivered() + TcpLogger::client().dropped();
    for (int i = 0; i < 5; ++i)
        TcpLogger::log("line");
    // Nothing has been written yet: the calls only opened sockets.
    EXPECT_EQ(TcpLogger::client().delivered() + TcpLogger::client().dropped(), before);
    EXPECT_EQ(TcpLogger::client().inFlight(), 5u);
    // Whatever the kernel makes of them, each line is finished within the timeout.
    clock.advance(4000);
    EXPECT_EQ(TcpLogger::client().inFlight(), 0u);
}

TEST_F(TcpLoggerLoopback, RefusedLinesAreDropped)
{
    uint16_t closedPort = 0;
    {
        Listener gone;
        closedPort = gone.port;
    }
    TcpLogger::setTarget("127.0.0.1", closedPort);
    const unsigned dropped = TcpLogger::client().dropped();
    TcpLogger::log("nobody");
    clock.advance(50);
    EXPECT_EQ(TcpLogger::client().inFlight(), 0u);
    EXPECT_EQ(TcpLogger::client().dropped(), dropped + 1);
}

TEST_F(TcpLoggerLoopback, OverlongLinesNeverLeave)
{
    Listener collector;
    TcpLogger::setTarget("127.0.0.1", collector.port);
    TcpLogger::log(std::string(70000, 'x'));
    EXPECT_EQ(TcpLogger::client().inFlight(), 0u);
}
