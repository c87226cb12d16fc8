/*
 * Runs TcpClient against real loopback sockets while a clock owned by the fixture decides when it
 * works. send accepts a message or drops it at once; the writing happens only when the clock is
 * advanced, which settle does in steps of the poll period until nothing is in flight. The tests
 * then compare the client's counters with what the listener received.
 */
#include "engine/io/TcpClient.h"
#include "support/LoopbackListener.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace {

using Listener = LoopbackListener;

std::string readConnection(const Listener& peer)
{
    return peer.readOneConnection().value_or("<nothing>");
}

}

class TcpClientLoopback : public ::testing::Test {
protected:
    engine::Clock clock;
    engine::io::TcpClient client{clock};

    // Polls until every connection is finished (real sockets need a moment of the kernel).
    void settle()
    {
        // At most 300 rounds, each with a wait of about one millisecond, so a stuck connection
        // ends the loop and shows up in the caller's checks.
        for (int i = 0; i < 300 && client.inFlight() > 0; ++i) {
            clock.advance(engine::io::TcpClient::pollPeriodMs);
            if (client.inFlight() > 0)
                ::poll(nullptr, 0, 1);
        }
    }
};

TEST_F(TcpClientLoopback, WritesOnlyFromTheClockThenCloses)
{
    Listener peer;
    ASSERT_TRUE(client.send("127.0.0.1", peer.port, "hello"));
    EXPECT_EQ(client.inFlight(), 1u);
    EXPECT_EQ(client.delivered(), 0u);  // nothing written inside the call
    settle();
    EXPECT_EQ(client.delivered(), 1u);
    EXPECT_EQ(readConnection(peer), "hello");
}

TEST_F(TcpClientLoopback, EachSendIsItsOwnConnection)
{
    Listener peer;
    client.send("127.0.0.1", peer.port, "one");
    client.send("127.0.0.1", peer.port, "two");
    settle();
    // The two connections may be accepted in either order, so the texts are sorted before they are
    // compared.
    std::vector<std::string> got{readConnection(peer), readConnection(peer)};
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TcpClientLoopback, RefusedIsDropped)
{
    uint16_t port;
    {
        // Closing the listener at the end of the block leaves a port number on which nobody
        // listens.
        Listener gone;
        port = gone.port;
    }
    client.send("127.0.0.1", port, "lost");
    settle();
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_EQ(client.dropped(), 1u);
}

TEST_F(TcpClientLoopback, UnansweredConnectionsTimeOut)
{
    // A peer whose accept queue is full leaves further connects unanswered.
    Listener busy(0);
    std::vector<int> fillers;
    // The results are ignored: these connects only fill the queue, and their sockets stay open
    // until the end so that it remains full.
    for (int i = 0; i < 8; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(busy.port);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(fd);
    }
    client.setTimeoutMs(500);
    client.send("127.0.0.1", busy.port, "late");
    // 400 ms is within the limit of 500; the next 200 bring the total to 600 and past it.
    clock.advance(400);
    clock.advance(200);
    EXPECT_EQ(client.inFlight(), 0u);
    for (int fd : fillers)
        ::close(fd);
}

TEST_F(TcpClientLoopback, NoAddressOrTooManyAreDroppedAtOnce)
{
    Listener peer;
    EXPECT_FALSE(client.send("", peer.port, "x"));
    client.setMaxInFlight(2);
    EXPECT_TRUE(client.send("127.0.0.1", peer.port, "a"));
    EXPECT_TRUE(client.send("127.0.0.1", peer.port, "b"));
    EXPECT_FALSE(client.send("127.0.0.1", peer.port, "c"));
    // One for the empty address and one for the third send, over the limit of two.
    EXPECT_EQ(client.dropped(), 2u);
    client.cancelAll();
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(TcpClientLoopback, HostNamesAreNeverLookedUp)
{
    struct Case {
        const char* host;
        bool numeric;
    };
    for (const Case& c : {Case{"127.0.0.1", true}, Case{"::1", true}, Case{"localhost", false},
             Case{"collector.invalid", false}, Case{"", false}, Case{"127.0.0.1 ", false}})
        EXPECT_EQ(engine::io::TcpClient::isNumericAddress(c.host), c.numeric) << '"' << c.host << '"';
    // A name is dropped at once, without asking the resolver, and the client goes on.
    Listener peer;
    EXPECT_FALSE(client.send("localhost", peer.port, "x"));
    EXPECT_EQ(client.dropped(), 1u);
    EXPECT_TRUE(client.send("127.0.0.1", peer.port, "y"));
    client.cancelAll();
}
