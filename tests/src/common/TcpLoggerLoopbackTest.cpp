// The remote log against a collector on this machine: what arrives on the wire, and
// that the caller is never held by a collector that takes nothing.
#include "common/TcpLogger.h"
#include "src/RegistryFixture.h"
#include "support/LoopbackListener.h"

#include <gtest/gtest.h>


namespace {

// A loopback collector: what one connection carries, once the clock has driven the
// logger until its line has left.
struct Listener : LoopbackListener {
    using LoopbackListener::LoopbackListener;

    std::string acceptAll(engine::Clock& clock)
    {
        for (int i = 0; i < 300 && TcpLogger::client().inFlight() > 0; ++i) {
            clock.advance(10);
            ::poll(nullptr, 0, 1);
        }
        return readOneConnection().value_or("");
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
