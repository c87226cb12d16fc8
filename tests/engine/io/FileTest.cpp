/*
 * Checks the file helpers against a real folder: atomic replacement, error texts, listing, size
 * limits, stale temporaries, damaged copies, folder flushing and anchored folders. Each test works
 * below its own scratch path, cleared before and after. Two of them change state that outlasts a
 * call, the sync observer and the anchored folders, and put it back themselves.
 */
#include "engine/io/File.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

// dir is only a path at the start of a test: writeFileAtomic creates the folders it needs, and
// tests that need an empty folder create it themselves.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side apart; clearing the path
        // removes what an earlier run with the same id left.
        dir = std::filesystem::temp_directory_path() / ("zw-file-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FileIo, AtomicWritesReplaceWholeAndLeaveNoTemporaries)
{
    // Neither dir nor "deep" exists yet, so the first write has to create both.
    auto file = dir / "deep" / "state.xml";
    engine::io::writeFileAtomic(file, "first, and longer");
    // The second text is shorter on purpose: overwriting in place would leave the tail of the
    // first.
    engine::io::writeFileAtomic(file, "second");
    EXPECT_EQ(engine::io::readFile(file), "second");
    EXPECT_EQ(engine::io::listFolder(file.parent_path()), std::vector<std::string>{"state.xml"});
}

TEST_F(FileIo, ErrorsNameTheFile)
{
    try {
        // A folder that does not exist yet counts as a missing file and must end in the same kind
        // of error.
        engine::io::readFile(dir / "none.xml");
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("none.xml"), std::string::npos);
    }
    std::filesystem::create_directories(dir / "folder");
    EXPECT_THROW(engine::io::readFile(dir / "folder"), engine::Error);
    EXPECT_THROW(engine::io::writeFileAtomic(dir / "folder", "x"), engine::Error);  // a folder stands there
    // The refused write must leave the folder standing.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST_F(FileIo, ListingIsSortedAndRemovalQuiet)
{
    for (const char* name : {"wraith.xml", "beetle.xml", "Goblin.xml"})
        engine::io::writeFileAtomic(dir / name, "");
    // The order goes by character code, so the capital G comes before the lowercase names.
    EXPECT_EQ(engine::io::listFolder(dir), (std::vector<std::string>{"Goblin.xml", "beetle.xml", "wraith.xml"}));
    // A missing folder lists as empty instead of throwing.
    EXPECT_TRUE(engine::io::listFolder(dir / "missing").empty());
    engine::io::removeFile(dir / "beetle.xml");
    // The second removal finds nothing and must not throw.
    engine::io::removeFile(dir / "beetle.xml");
    EXPECT_FALSE(engine::io::fileExists(dir / "beetle.xml"));
}

TEST_F(FileIo, AFileOverItsLimitIsRefusedUnread)
{
    auto file = dir / "big.xml";
    engine::io::writeFileAtomic(file, std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_EQ(engine::io::readFile(file, 100).size(), 100u);
    try {
        engine::io::readFile(file, 99);
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("big.xml"), std::string::npos) << e.what();
        // The message gives the file's real size, not the limit.
        EXPECT_NE(std::string(e.what()).find("100 bytes"), std::string::npos) << e.what();
    }
}

TEST_F(FileIo, StaleTemporariesOfDeadWritersGoAndNothingElse)
{
    std::filesystem::create_directories(dir / "sub");
    // A child that has ended gives a process id that is surely gone.
    pid_t dead = ::fork();
    // _exit ends the child at once, without running the exit handlers it inherited from the test
    // program.
    if (dead == 0)
        ::_exit(0);
    // The child must be waited for: until then it remains a zombie and its id still exists.
    int status = 0;
    ::waitpid(dead, &status, 0);
    // A temporary is named after its file, then ".tmp", the writer's process id, a dash and a
    // number.
    const std::string deadTemp = "save.xml.tmp" + std::to_string(dead) + "-3";
    const std::string liveTemp = "save.xml.tmp" + std::to_string(::getpid()) + "-0";
    // Only deadTemp meets every condition. The others belong to a live process, lack a proper
    // suffix or lie in a subfolder.
    for (const std::string& name : {deadTemp, liveTemp, std::string("save.xml"), std::string("save.xml.tmp"),
             std::string("notes.tmp12x-1"), std::string("sub/appData.xml.tmp") + std::to_string(dead) + "-0"})
        engine::io::writeFileAtomic(dir / name, "bytes");
    // The link and the folder carry well-formed names of the dead process, so only their kind can
    // spare them.
    std::filesystem::create_symlink(dir / "save.xml", dir / ("link.tmp" + std::to_string(dead) + "-1"));
    std::filesystem::create_directory(dir / ("folder.tmp" + std::to_string(dead) + "-2"));

    EXPECT_EQ(engine::io::removeStaleTemporaries(dir), 1u);
    const auto left = engine::io::listFolder(dir);
    EXPECT_EQ(std::count(left.begin(), left.end(), deadTemp), 0);
    for (const std::string& kept : {liveTemp, std::string("save.xml"), std::string("save.xml.tmp"),
             std::string("notes.tmp12x-1"), std::string("sub"), "link.tmp" + std::to_string(dead) + "-1",
             "folder.tmp" + std::to_string(dead) + "-2"})
        EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
    EXPECT_TRUE(std::filesystem::exists(dir / "save.xml"));  // the link's target stays
    EXPECT_EQ(engine::io::listFolder(dir / "sub").size(), 1u);  // not below the folder

    long pid = 0;
    EXPECT_TRUE(engine::io::isTemporaryName("appData.xml.tmp42-7", &pid));
    EXPECT_EQ(pid, 42);
    // Rejected in turn: no suffix, nothing before it, no process id, no number after the dash, no
    // dash, and text after the number.
    for (const char* not_ : {"appData.xml", ".tmp1-1", "a.tmp-1", "a.tmp1-", "a.tmp1", "a.tmp1-2.bak"})
        EXPECT_FALSE(engine::io::isTemporaryName(not_)) << not_;
}

TEST_F(FileIo, DamagedCopiesKeepTheLastFewEachUnderItsOwnName)
{
    auto file = dir / "save" / "save.xml";
    std::vector<std::filesystem::path> made;
    // Seven copies made in quick succession with a limit of 5: the first two are dropped, and the
    // names must differ even within the same moment.
    for (int i = 0; i < 7; ++i)
        made.push_back(engine::io::keepDamagedCopy(file, "damaged " + std::to_string(i), 5));
    const auto copies = engine::io::damagedCopies(file);
    ASSERT_EQ(copies.size(), 5u);
    // The newest five, oldest first, each holding its own bytes: none overwrote another.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // Two were dropped, so copies[0] is made[2] and holds "damaged 2".
        EXPECT_EQ(copies[i], made[i + 2]);
        EXPECT_EQ(engine::io::readFile(copies[i]), "damaged " + std::to_string(i + 2));
    }
    const std::string name = copies[0].filename().string();
    EXPECT_TRUE(name.starts_with("save.xml.2")) << name;  // the year comes first
    EXPECT_TRUE(name.ends_with(".bad")) << name;
}

TEST_F(FileIo, EveryReplacingRenameIsFlushedInItsFolder)
{
    std::vector<std::string> synced;
    // The observer writes into a local, so it has to be cleared before this test returns.
    engine::io::setFolderSyncObserver([&](const std::string& name) { synced.push_back(name); });
    engine::io::writeFileAtomic(dir / "state.xml", "first");
    engine::io::writeFileAtomic(dir / "state.xml", "second");
    const auto aside = engine::io::moveDamagedAside(dir / "state.xml");
    engine::io::setFolderSyncObserver(nullptr);
    // Two writes report the name they replaced; the move aside reports the new name it gave the
    // file.
    EXPECT_EQ(synced, (std::vector<std::string>{"state.xml", "state.xml", aside.filename().string()}));
}

TEST_F(FileIo, AnAnchoredFolderKeepsItsFilesWhenItsPathIsTakenOver)
{
    std::filesystem::create_directories(dir / "storage");
    engine::io::writeFileAtomic(dir / "storage" / "save.xml", "mine");
    // From here on, this path refers to the folder itself and no longer to whatever stands under
    // its name.
    engine::io::anchorFolder(dir / "storage");
    // Someone moves the folder away and puts one of theirs (or a link) in its place.
    std::filesystem::rename(dir / "storage", dir / "moved");
    std::filesystem::create_directories(dir / "theirs");
    engine::io::writeFileAtomic(dir / "theirs" / "save.xml", "theirs");
    // The old path now leads to the other folder for anyone who looks it up by name.
    std::filesystem::create_directory_symlink(dir / "theirs", dir / "storage");

    EXPECT_EQ(engine::io::readFile(dir / "storage" / "save.xml"), "mine");
    engine::io::writeFileAtomic(dir / "storage" / "save.xml", "mine again");
    // Must come before the removal, so that both the copy and the deletion can be looked for in
    // the moved folder.
    engine::io::keepDamagedCopy(dir / "storage" / "save.xml", "damaged");
    engine::io::removeFile(dir / "storage" / "save.xml");
    engine::io::releaseAnchoredFolders();

    // All four operations went to the moved folder: theirs keeps its text and gains no file, while
    // the copy and the removal show up under "moved".
    EXPECT_EQ(engine::io::readFile(dir / "theirs" / "save.xml"), "theirs");
    EXPECT_EQ(engine::io::listFolder(dir / "theirs"), std::vector<std::string>{"save.xml"});
    EXPECT_EQ(engine::io::damagedCopies(dir / "moved" / "save.xml").size(), 1u);
    EXPECT_FALSE(engine::io::fileExists(dir / "moved" / "save.xml"));
    // Without the anchor, the path is looked up afresh.
    EXPECT_EQ(engine::io::readFile(dir / "storage" / "save.xml"), "theirs");
    // storage is still the link made above, so anchoring it is refused.
    EXPECT_THROW(engine::io::anchorFolder(dir / "storage"), engine::Error);  // never through a link
}
