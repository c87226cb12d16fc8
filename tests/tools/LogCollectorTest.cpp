// End to end on loopback: `zarkwell-dev log` sends one event line and the collector
// `zarkwell-logd` prints it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path toolPath(const char* name)
{
    return std::filesystem::path(ZW_APP_DIR).parent_path() / "tools" / name;
}

uint16_t freeLoopbackPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}

TEST(LogCollector, PrintsTheLineThatTheDevToolSends)
{
    const auto logd = toolPath("zarkwell-logd");
    const auto dev = toolPath("zarkwell-dev");
    if (!std::filesystem::exists(logd) || !std::filesystem::exists(dev))
        GTEST_SKIP() << "tools not built";
    const std::string port = std::to_string(freeLoopbackPort());
    FILE* collector = ::popen((logd.string() + " --port " + port + " --count 1").c_str(), "r");
    ASSERT_NE(collector, nullptr);
    // The collector may take a moment to listen; a refused line is dropped, so send again.
    const std::string send = dev.string() + " log --host 127.0.0.1 --port " + port + " hello collector 2>/dev/null";
    bool sent = false;
    for (int attempt = 0; attempt < 50 && !sent; ++attempt)
        sent = std::system(send.c_str()) == 0;
    ASSERT_TRUE(sent);
    char buffer[512] = {};
    ASSERT_NE(std::fgets(buffer, sizeof buffer, collector), nullptr);
    ::pclose(collector);
    EXPECT_EQ(std::string(buffer), "Zarkwell::0::null::null::0::hello collector\n");
}
