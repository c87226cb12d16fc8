/*
 * Feeds lists of command words to the real parser and compares the fields of the object it
 * returns. A small helper puts a program name in front of the words, so each case lists just what
 * a user would type. The tests go from actions that need no game, through refusals with their
 * error text, to a play with its options filled in.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine parse(std::vector<const char*> words)
{
    // The parser expects the program name at index 0, so the words under test begin at index 1.
    // The vector is a copy, so the case tables stay unchanged.
    words.insert(words.begin(), "zarkwell");
    return CommandLine::parse(static_cast<int>(words.size()), words.data());
}

}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStand)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<const char*> words;
        Action action;
    };
    for (const Case& c : {Case{{"--help"}, Action::PrintHelp}, Case{{"-h"}, Action::PrintHelp},
             Case{{"--fullscreen", "--help", "--bogus"}, Action::PrintHelp}, Case{{"--version"}, Action::PrintVersion},
             Case{{"--storage-dir", "/tmp/x", "--version"}, Action::PrintVersion}, Case{{}, Action::Play}}) {
        // front() on an empty vector is undefined, so the case without words gets a label of its
        // own.
        EXPECT_EQ(parse(c.words).action, c.action) << (c.words.empty() ? "nothing" : c.words.front());
    }
    EXPECT_NE(CommandLine::usage().find("--storage-dir"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(CommandLine::versionLine().rfind("zarkwell ", 0), 0u);
}

TEST(CommandLine, AWrongWordIsRefusedInOneLineNamingIt)
{
    struct Case {
        std::vector<const char*> words;
        const char* named;  // the error must name this
    };
    // A value must be used up whole: "12x" lacks a height and "800x600px" has letters left over.
    // "100x100" is well formed and still refused, so the size itself is checked too.
    for (const Case& c : {Case{{"--bogus"}, "'--bogus'"}, Case{{"-x"}, "'-x'"}, Case{{"play"}, "'play'"},
             Case{{"--headless", "--frames"}, "--frames wants a value"},
             Case{{"--storage-dir="}, "--storage-dir wants a value"},
             Case{{"--frames", "ten"}, "'ten'"}, Case{{"--frames", "-3"}, "'-3'"},
             Case{{"--window", "12x"}, "'12x'"}, Case{{"--window", "100x100"}, "'100x100'"},
             Case{{"--window", "800x600px"}, "'800x600px'"}, Case{{"--fullscreen=yes"}, "'--fullscreen=yes'"},
             Case{{"--renderer", "vulkan"}, "'vulkan'"}}) {
        const CommandLine line = parse(c.words);
        EXPECT_EQ(line.action, CommandLine::Action::Refuse) << c.named;
        EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
    EXPECT_EQ(CommandLine::refusedExitCode, 2);
}

TEST(CommandLine, TheOptionsOfAPlayAreReadInBothForms)
{
    const CommandLine line = parse({"--headless", "--frames=40", "--screenshot", "shot.png", "--window", "1440x960",
        "--fullscreen", "--test-loading", "--ad-stand-in", "--renderer=software", "--app-dir", "a", "--storage-dir=s", "--external-dir", "e"});
    EXPECT_EQ(line.action, CommandLine::Action::Play) << line.error;
    EXPECT_TRUE(line.headless);
    EXPECT_TRUE(line.fullscreen);
    EXPECT_TRUE(line.testLoading);
    EXPECT_TRUE(line.adStandIn);
    // A second parse without the switch shows that it is off by default.
    EXPECT_FALSE(parse({"--headless"}).adStandIn);
    EXPECT_EQ(line.renderer, "software");
    EXPECT_EQ(parse({"--headless"}).renderer, "");
    EXPECT_EQ(line.frames, 40);
    EXPECT_EQ(line.screenshot, "shot.png");
    EXPECT_EQ(line.width, 1440);
    EXPECT_EQ(line.height, 960);
}
