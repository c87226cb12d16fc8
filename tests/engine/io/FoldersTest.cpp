#include "engine/io/Folders.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

TEST(Folders, CommandLineOverrides)
{
    auto& folders = engine::io::Folders::instance();
    const char* argv[] = {"zarkwell", "--app-dir", "/a", "--unknown", "--storage-dir=/s", "--external-dir", "/e"};
    folders.configure(7, argv);
    EXPECT_EQ(folders.application(), "/a");
    EXPECT_EQ(folders.storage(), "/s");
    EXPECT_EQ(folders.external(), "/e");
    EXPECT_EQ(folders.inStorage("save/game.xml"), "/s/save/game.xml");
}

TEST(Folders, DefaultsFollowTheDesktop)
{
    EXPECT_EQ(engine::io::Folders::defaultApplication().filename(), "app");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(engine::io::Folders::defaultStorage(), "/xdg/zarkwell");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the desktop rules say
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::io::Folders::defaultStorage(), "/home/player/.local/share/zarkwell");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(Folders, NamesCannotLeaveTheirFolder)
{
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a/.."})
        EXPECT_THROW(engine::io::resolveUnder("/base", bad), engine::Error) << bad;
    EXPECT_EQ(engine::io::resolveUnder("/base", "assets/a..b.xml"), "/base/assets/a..b.xml");
}
