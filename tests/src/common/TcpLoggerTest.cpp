/*
 * Checks the text of log lines and the bytes that frame them. In the first tests the fixture
 * collects the lines instead of a collector receiving them, and each line reads as product,
 * sequence number, application id, session id and message, parted by double colons. Helper's event
 * and error functions supply the messages. The last tests cover the length prefix and the settings
 * taken from the environment.
 */
#include "common/TcpLogger.h"
#include "src/RegistryFixture.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/AppData.h"

#include <gtest/gtest.h>

class TcpLoggerLines : public RegistryFixture {};

TEST_F(TcpLoggerLines, GuidsAreNullBeforeStartUp)
{
    TcpLogger::log("early");
    ASSERT_EQ(lines.size(), 1u);
    // Both ids print as null while unset, so a line logged early keeps the same number of parts.
    EXPECT_EQ(lines[0], "Zarkwell::0::null::null::early");
}

TEST_F(TcpLoggerLines, LinesCarryBothGuidsOnceSet)
{
    // The ids are read when a line is logged, so setting them here is enough for the next one.
    Game::appData->guid = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    Game::sessionGuid = "11111111-2222-3333-4444-555555555555";
    TcpLogger::log("m");
    EXPECT_EQ(lines.at(0), "Zarkwell::0::AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE::11111111-2222-3333-4444-555555555555::m");
}

TEST_F(TcpLoggerLines, SequenceWrapsAfter999)
{
    for (int i = 0; i < 1001; ++i)
        TcpLogger::log("x");
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0].substr(0, 12), "Zarkwell::0:");
    // The line at index 999 carries the number 999, and the one after it starts again at 0.
    EXPECT_EQ(lines[999].substr(0, 15), "Zarkwell::999::");
    EXPECT_EQ(lines[1000].substr(0, 13), "Zarkwell::0::");
}

TEST_F(TcpLoggerLines, EventAndErrorMessages)
{
    Helper::statLog("newGame");
    Helper::statLog("exit", "IsInBattle=false");
    Helper::statLog("start", std::vector<std::string>{"version=1", "id=X"});
    // Without an object the class part of the context becomes null. Event lines start with 0 and
    // the event's name, while error lines start with the context.
    Helper::logErrorMethod(nullptr, "init", engine::Error("boom"), true);
    Helper::logError("Game.ctor", engine::Error("bad"), true);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(messageOf(lines[0]), "0::newGame");
    EXPECT_EQ(messageOf(lines[1]), "0::exit::IsInBattle=false");
    EXPECT_EQ(messageOf(lines[2]), "0::start::version=1::id=X");
    EXPECT_EQ(messageOf(lines[3]), "null.init::boom");
    EXPECT_EQ(messageOf(lines[4]), "Game.ctor::bad");
}

TEST_F(TcpLoggerLines, MethodContextIsTheShortClassName)
{
    AppData data;
    Helper::logErrorMethod(&data, "load", engine::Error("e"), true);
    EXPECT_EQ(messageOf(lines.at(0)), "AppData.load::e");
}

TEST_F(TcpLoggerLines, ApologyUnlessSilent)
{
    std::vector<std::string> shown;
    // The hook stands in for the message window and records what the player would be shown.
    Game::hooks.showMessage = [&](const std::string& m) { shown.push_back(m); };
    Helper::logError("A.b", engine::Error("quiet"), true);
    EXPECT_TRUE(shown.empty());
    Helper::logError("A.b", engine::Error("loud"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Sorry, something bad has happened.\nDevelopers were notified.\nYou better restart the game.");
    // Silence affects only the message: both errors were logged.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(TcpLoggerFrame, LengthPrefixBigEndian)
{
    // 300 is 0x012C, which gives the prefix bytes 01 and 2C with the high one first.
    const std::string line(300, 'z');
    const std::string bytes = TcpLogger::frame(line);
    ASSERT_EQ(bytes.size(), 302u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x2C);
    EXPECT_EQ(bytes.substr(2), line);
    // 65535 is the largest length two bytes can hold; with the prefix that makes 65537 bytes.
    EXPECT_EQ(TcpLogger::frame(std::string(65535, 'a')).size(), 65537u);
    EXPECT_TRUE(TcpLogger::frame(std::string(65536, 'a')).empty());  // too long: dropped
}

TEST(TcpLoggerSettings, HostDefaultsToLoopbackAndPortTo7111)
{
    ::unsetenv("ZARKWELL_LOG_HOST");
    ::unsetenv("ZARKWELL_LOG_PORT");
    // The reset drops the settings in use, so the lookups below see the variables as they are now.
    TcpLogger::reset();
    EXPECT_EQ(TcpLogger::host(), "127.0.0.1");
    EXPECT_EQ(TcpLogger::port(), 7111);
    ::setenv("ZARKWELL_LOG_HOST", "127.0.0.2", 1);
    TcpLogger::reset();
    EXPECT_EQ(TcpLogger::host(), "127.0.0.2");
    ::unsetenv("ZARKWELL_LOG_HOST");
    // Puts the default host back for the tests that follow, since the settings are shared.
    TcpLogger::reset();
}
