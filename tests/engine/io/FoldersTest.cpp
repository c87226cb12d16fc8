/*
 * Checks how the one shared folders object finds the application, storage and external folders
 * from the command line, the environment or the password database, and how it shortens their names
 * for the log. The later tests create real folders below the temporary folder and expect
 * prepareStorage to make the storage folder private or refuse it with an engine::Error. The
 * folders object and the process environment outlive a single test, so the fixture puts the
 * earlier storage folder back when its test ends.
 */
#include "engine/io/Folders.h"

#include "engine/core/Error.h"
#include "engine/io/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(Folders, CommandLineOverrides)
{
    auto& folders = engine::io::Folders::instance();
    // Both spellings are mixed on purpose, a value as the next argument and a value after "=". The
    // unknown option stands right before --storage-dir=/s: a parser that took the next argument as
    // its value would lose the storage folder.
    const char* argv[] = {"zarkwell", "--app-dir", "/a", "--unknown", "--storage-dir=/s", "--external-dir", "/e"};
    folders.configure(7, argv);
    EXPECT_EQ(folders.application(), "/a");
    EXPECT_EQ(folders.storage(), "/s");
    EXPECT_EQ(folders.external(), "/e");
    EXPECT_EQ(folders.inStorage("save/game.xml"), "/s/save/game.xml");
}

TEST(Folders, AStorageFolderAloneBringsItsOwnExternalFolder)
{
    auto& folders = engine::io::Folders::instance();
    struct Case {
        std::vector<const char*> argv;
        const char* external;
    };
    // Without --external-dir the external folder is the storage folder plus "/external"; a given
    // one wins whether it comes before or after --storage-dir. The object is shared by the rows,
    // so "/t/external" in the second also shows that the "/s/external" of the first was worked out
    // anew.
    for (const Case& c : {Case{{"zarkwell", "--storage-dir", "/s"}, "/s/external"},
             Case{{"zarkwell", "--storage-dir=/t"}, "/t/external"},
             Case{{"zarkwell", "--external-dir", "/e", "--storage-dir", "/s"}, "/e"},
             Case{{"zarkwell", "--storage-dir", "/s", "--external-dir=/e"}, "/e"}}) {
        folders.configure(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(folders.external(), c.external) << c.argv.back();
    }
}

TEST(Folders, LogNamesAreRelativeToTheGamesFolders)
{
    auto& folders = engine::io::Folders::instance();
    const char* savedHome = std::getenv("HOME");
    // Copied into a string before HOME is changed, because setenv may invalidate the text that
    // getenv points to.
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/anna", 1);
    // The external folder lies inside the storage folder, and the storage folder inside HOME, so
    // several prefixes fit one name. The longest has to win: the .obb row expects
    // "Android/obb/x.obb", not "external/Android/obb/x.obb" or a name starting with "~".
    folders.set("/opt/zw/app", "/home/anna/.local/share/zarkwell", "/home/anna/.local/share/zarkwell/external");
    struct Case {
        const char* text;
        const char* logged;
    };
    // A folder named by itself becomes ".", and the rest of HOME becomes "~". A prefix counts
    // where a path component ends: /home/annabel is not inside /home/anna, and /opt/zw/application
    // is not inside /opt/zw/app, so both stay as they are.
    for (const Case& c : {
             Case{"cannot read /home/anna/.local/share/zarkwell/save/save.xml: it is a folder",
                 "cannot read save/save.xml: it is a folder"},
             Case{"/opt/zw/app/assets/items/vessels.xml:3: bad", "assets/items/vessels.xml:3: bad"},
             Case{"\"/home/anna/.local/share/zarkwell/external/Android/obb/x.obb\" broken",
                 "\"Android/obb/x.obb\" broken"},
             Case{"the folder /home/anna/.local/share/zarkwell is full", "the folder . is full"},
             Case{"/home/anna/notes.txt and /home/annabel/x", "~/notes.txt and /home/annabel/x"},
             Case{"/opt/zw/application/x stays", "/opt/zw/application/x stays"},
         })
        EXPECT_EQ(folders.withRelativeNames(c.text), c.logged);
    // inStorage and nameForLog undo each other for a file in the storage folder.
    EXPECT_EQ(folders.nameForLog(folders.inStorage("save/mapTilesSave.xml")), "save/mapTilesSave.xml");
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
}

TEST(Folders, DefaultsFollowTheDesktop)
{
    EXPECT_EQ(engine::io::Folders::defaultApplication().filename(), "app");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    // An absolute XDG_DATA_HOME stands for the whole ".local/share" part, so the game's folder
    // comes directly below it.
    EXPECT_EQ(engine::io::Folders::defaultStorage(), "/xdg/zarkwell");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the desktop rules say
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::io::Folders::defaultStorage(), "/home/player/.local/share/zarkwell");
    ::unsetenv("XDG_DATA_HOME");
}

TEST(Folders, NamesCannotLeaveTheirFolder)
{
    // "a/.." would end at /base itself and still is refused: a ".." component is not allowed even
    // where the path as a whole stays inside.
    for (const char* bad : {"/etc/passwd", "../x", "a/../../x", "a/.."})
        EXPECT_THROW(engine::io::resolveUnder("/base", bad), engine::Error) << bad;
    // Two dots within a name are not a ".." component, so a plain search for ".." in the text
    // would refuse too much.
    EXPECT_EQ(engine::io::resolveUnder("/base", "assets/a..b.xml"), "/base/assets/a..b.xml");
}

TEST(Folders, WithoutHomeTheHomeFolderComesFromThePasswordDatabase)
{
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // The entry belongs to the C library and must not be freed.
    const passwd* entry = ::getpwuid(::getuid());
    // Stops here if the user has no entry, as pw_dir is read in the expectations below.
    ASSERT_TRUE(entry && entry->pw_dir);
    EXPECT_EQ(engine::io::Folders::defaultStorage(), std::filesystem::path(entry->pw_dir) / ".local/share/zarkwell");
    ::setenv("HOME", "relative/home", 1);  // not a home folder either
    EXPECT_EQ(engine::io::Folders::defaultStorage(), std::filesystem::path(entry->pw_dir) / ".local/share/zarkwell");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // With both variables set but relative, the search must still end in a home folder and not
    // fall back to a shared place such as /tmp.
    EXPECT_NE(engine::io::Folders::defaultStorage().string().find(".local/share/zarkwell"), std::string::npos);
    EXPECT_EQ(engine::io::Folders::defaultStorage().string().find("/tmp"), std::string::npos);
    ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
}

// Gives each test an empty folder of its own to put storage folders in. The process id in its name
// keeps test runs going on at the same time apart.
class StorageFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = std::filesystem::temp_directory_path() / ("zw-folders-" + std::to_string(::getpid()));
        // A run that was broken off may have left a folder of the same name, and its contents
        // would spoil the checks on what was made.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        saved = engine::io::Folders::instance().storage();
    }
    void TearDown() override
    {
        engine::io::Folders::instance().set({}, saved);
        // The next test in this process uses the same base path. A folder still anchored from this
        // one could draw its files to a place that is already removed.
        engine::io::releaseAnchoredFolders();
        std::filesystem::remove_all(base);
    }
    // The application folder is left empty, as these tests look at the storage folder alone.
    void use(const std::filesystem::path& storage) { engine::io::Folders::instance().set({}, storage); }
    // Asks about the path itself and does not follow a link. The struct starts zeroed, so a path
    // that does not exist gives 0 and cannot pass for 0700; the mask drops the file type and the
    // sticky bit.
    static unsigned modeOf(const std::filesystem::path& p)
    {
        struct stat info {};
        ::lstat(p.c_str(), &info);
        return info.st_mode & 0777;
    }
    std::filesystem::path base, saved;
};

TEST_F(StorageFolder, IsMadePrivateWithItsSaveFolder)
{
    // Neither "share" nor "zarkwell" exists yet, so the parent made on the way has to come out
    // private as well.
    use(base / "share" / "zarkwell");
    engine::io::Folders::instance().prepareStorage();
    EXPECT_EQ(modeOf(base / "share"), 0700u);
    EXPECT_EQ(modeOf(base / "share" / "zarkwell"), 0700u);
    EXPECT_EQ(modeOf(base / "share" / "zarkwell" / "save"), 0700u);
    // One of an earlier build, open to all, is closed.
    ::chmod((base / "share" / "zarkwell").c_str(), 0755);
    engine::io::Folders::instance().prepareStorage();
    EXPECT_EQ(modeOf(base / "share" / "zarkwell"), 0700u);
}

TEST_F(StorageFolder, ALinkAnotherUsersFolderOrNoneAtAllIsRefused)
{
    std::filesystem::create_directories(base / "elsewhere");
    std::filesystem::create_directory_symlink(base / "elsewhere", base / "linked");
    std::filesystem::create_directories(base / "theirs");
    std::filesystem::create_directories(base / "savelinked");
    std::filesystem::create_directory_symlink(base / "elsewhere", base / "savelinked" / "save");
    // Giving a folder away normally takes root's rights. Where it fails, the folder is still the
    // tester's own, and the row for another user's folder is left out.
    const bool canChown = ::chown((base / "theirs").c_str(), 12345, 12345) == 0;
    struct Case {
        const char* what;
        std::filesystem::path storage;
        const char* says;
    };
    // In the second row the storage folder itself is a real one and just the "save" inside it is a
    // link, so both levels have to be looked at.
    std::vector<Case> cases{
        {"a link", base / "linked", "is a link"},
        {"a linked save folder", base / "savelinked", "is a link"},
        {"relative", "relative/zarkwell", "not an absolute path"},
    };
    if (canChown)
        cases.push_back({"another user's", base / "theirs", "belongs to another user"});
    for (const Case& c : cases) {
        use(c.storage);
        // Caught by hand instead of with EXPECT_THROW, so that the message can be checked for the
        // right reason.
        try {
            engine::io::Folders::instance().prepareStorage();
            ADD_FAILURE() << c.what;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(base / "elsewhere"));  // nothing made through a link
}

TEST_F(StorageFolder, OneInAFolderOthersCanChangeIsRefusedUnlessItIsSticky)
{
    struct Case {
        const char* parent;
        unsigned mode;
        bool refused;
    };
    // What counts is whether others can write to the parent: 0703 gives that to others though not
    // to the group, while 0755 lets them read and enter. 01777 is open to all, but the sticky bit
    // keeps users from renaming or deleting entries that are not theirs.
    for (const Case& c : {Case{"open", 0777, true}, Case{"othersWrite", 0703, true}, Case{"sticky", 01777, false},
             Case{"private", 0700, false}, Case{"readable", 0755, false}}) {
        std::filesystem::create_directories(base / c.parent / "zarkwell");
        ::chmod((base / c.parent).c_str(), c.mode);
        use(base / c.parent / "zarkwell");
        try {
            engine::io::Folders::instance().prepareStorage();
            EXPECT_FALSE(c.refused) << c.parent;
        } catch (const engine::Error& e) {
            EXPECT_TRUE(c.refused) << c.parent << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("other users can change"), std::string::npos) << e.what();
            // The refusal has to come before anything is created, not after.
            EXPECT_FALSE(std::filesystem::exists(base / c.parent / "zarkwell" / "save")) << "made in " << c.parent;
        }
        ::chmod((base / c.parent).c_str(), 0700);
    }
}

TEST_F(StorageFolder, FilesOfTheRunStayInTheFolderCheckedAtStart)
{
    use(base / "share" / "zarkwell");
    auto& folders = engine::io::Folders::instance();
    folders.prepareStorage();
    // The path is worked out once, as a name; the same value is used before and after the swap
    // below.
    const auto save = folders.inStorage("save/save.xml");
    engine::io::writeFileAtomic(save, "before");
    // Swapped in the middle of the run for a folder of someone else's.
    std::filesystem::rename(base / "share" / "zarkwell", base / "share" / "kept");
    // The new folder has a "save" of its own, so a write that went by name would succeed there and
    // be seen by the last check.
    std::filesystem::create_directories(base / "share" / "zarkwell" / "save");
    engine::io::writeFileAtomic(save, "after");
    engine::io::writeFileAtomic(folders.inStorage("userSettings.xml"), "settings");
    // The renamed folder is the one prepareStorage checked, so both files must turn up in it
    // though their paths still say "zarkwell". userSettings.xml shows this for the storage folder
    // itself, save.xml for the folder below it.
    EXPECT_EQ(engine::io::readFile(base / "share" / "kept" / "save" / "save.xml"), "after");
    EXPECT_TRUE(engine::io::fileExists(base / "share" / "kept" / "userSettings.xml"));
    EXPECT_TRUE(std::filesystem::is_empty(base / "share" / "zarkwell" / "save"));
}

TEST(Folders, ARelativeFolderOnTheCommandLineIsTakenFromTheStartingFolder)
{
    auto& folders = engine::io::Folders::instance();
    // A copy of the folder, taken before configure replaces it.
    const auto saved = folders.storage();
    const char* argv[] = {"zarkwell", "--storage-dir", "mine/zarkwell"};
    folders.configure(3, argv);
    // prepareStorage refuses a relative path, so configure has to make it absolute first.
    EXPECT_EQ(folders.storage(), std::filesystem::current_path() / "mine/zarkwell");
    folders.set({}, saved);
}
