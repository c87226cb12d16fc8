/*
 * Starts the app data again and again from storage folders in different states, and checks which
 * guid it ends up with and what is left on disk. The identity is kept in appData.xml and in a copy
 * beside the save; loading takes it from whichever still holds it, makes a new one if neither
 * does, and writes both again. A start is simulated by resetRegistry followed by load, so what
 * carries over lies on disk. Failed writes go to StorageHealth, which tells the player's side once
 * per run.
 */
#include "globals/AppData.h"
#include "src/RegistryFixture.h"
#include "common/GUID.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Xml.h"
#include "globals/StorageHealth.h"

#include <gtest/gtest.h>

class AppDataFile : public RegistryFixture {
protected:
    // Reads the file from disk, not the value in memory, so it shows what the next start would
    // find.
    std::string storedGuid()
    {
        auto doc = engine::io::readXmlFile(storageDir / "appData.xml");
        EXPECT_STREQ(doc->document_element().name(), "userSettings");
        return doc->document_element().child("guid").text().get();
    }
};

TEST_F(AppDataFile, FirstStartMakesAndWritesAGuid)
{
    EXPECT_TRUE(Game::appData->guid.empty());
    Game::appData->load();
    EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid));
    EXPECT_EQ(storedGuid(), Game::appData->guid);
    // Having no file at all is the normal first start and logs nothing, unlike a file that holds
    // no usable guid.
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppDataFile, AnExistingGuidIsKeptAndTheFileUntouched)
{
    const std::string text = "<userSettings>\n    <guid>01234567-89AB-CDEF-0123-456789ABCDEF</guid>\n</userSettings>\n";
    writeStorage("appData.xml", text);
    Game::appData->load();
    EXPECT_EQ(Game::appData->guid, "01234567-89AB-CDEF-0123-456789ABCDEF");
    // Compared as text: a good file is not even written again with the same content.
    EXPECT_EQ(readStorage("appData.xml"), text);
}

TEST_F(AppDataFile, NoUsableGuidMakesANewOne)
{
    for (const char* text : {"<userSettings/>", "<userSettings><guid></guid></userSettings>",
             "<userSettings><guid>not-a-guid</guid></userSettings>", "<userSettings><guid>", ""}) {
        // Gives each pass an app data that has not been loaded and an empty log. Without it the
        // count of one line would fail from the second pass on.
        resetRegistry();
        writeStorage("appData.xml", text);
        Game::appData->load();
        EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid)) << text;
        EXPECT_EQ(storedGuid(), Game::appData->guid) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        // rfind with position 0 looks at the very start only, so this asks whether the message
        // begins with that text.
        EXPECT_EQ(messageOf(lines[0]).rfind("AppData.load::", 0), 0u) << lines[0];
    }
}

TEST_F(AppDataFile, TheIdentitySurvivesADamagedOrLostFile)
{
    const std::string guid = "01234567-89AB-CDEF-0123-456789ABCDEF";
    const std::string whole = "<userSettings>\n    <guid>" + guid + "</guid>\n</userSettings>\n";
    struct Case {
        const char* name;
        std::string appData;  // empty: no file
        bool keepCopy;
        bool sameGuid;
    };
    // The guid starts after 25 bytes and ends at 61. A cut at 42 leaves 17 of its 36 characters
    // and needs the copy, a cut at 62 leaves it whole and readable without one, and a cut at 30
    // leaves five characters.
    const std::vector<Case> cases{
        {"cut to 42 bytes", whole.substr(0, 42), true, true},
        {"missing", "", true, true},
        {"garbage", "\x01\x02 not xml at all", true, true},
        {"empty element, the copy holds it", "<userSettings><guid/></userSettings>", true, true},
        {"cut after the guid, no copy", whole.substr(0, 62), false, true},
        {"lower-case guid is no guid, no copy", "<userSettings><guid>01234567-89ab-cdef-0123-456789abcdef", false, false},
        {"nothing left anywhere", whole.substr(0, 30), false, false},
    };
    for (const Case& c : cases) {
        // Clears the damaged files and copies of the case before, which would otherwise be counted
        // again below.
        std::filesystem::remove_all(storageDir);
        resetRegistry();
        writeStorage("appData.xml", whole);
        Game::appData->load();  // writes the copy beside the save
        ASSERT_TRUE(inStorage(AppData::copyFileName)) << c.name;
        if (!c.keepCopy)
            std::filesystem::remove(storageDir / AppData::copyFileName);
        if (c.appData.empty())
            std::filesystem::remove(storageDir / "appData.xml");
        else
            writeStorage("appData.xml", c.appData);

        // From here on it is the second start, which knows the guid only from what the case left
        // on disk.
        resetRegistry();
        Game::appData->load();
        EXPECT_EQ(Game::appData->guid == guid, c.sameGuid) << c.name << ": " << Game::appData->guid;
        EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid)) << c.name;
        // Both places hold the identity again.
        EXPECT_EQ(storedGuid(), Game::appData->guid) << c.name;
        auto copy = engine::io::readXmlFile(storageDir / AppData::copyFileName);
        EXPECT_EQ(std::string(copy->document_element().child("guid").text().get()), Game::appData->guid) << c.name;
        // The damaged file is kept as it was, never overwritten.
        const auto kept = engine::io::damagedCopies(storageDir / "appData.xml");
        // A missing file leaves nothing to set aside; a damaged one must be found once, byte for
        // byte.
        if (c.appData.empty()) {
            EXPECT_TRUE(kept.empty()) << c.name;
        } else {
            ASSERT_EQ(kept.size(), 1u) << c.name;
            EXPECT_EQ(engine::io::readFile(kept[0]), c.appData) << c.name;
        }
    }
}

TEST_F(AppDataFile, AnUnwritableFolderKeepsTheIdentityForTheRunAndSaysSoOnce)
{
    // A folder where the file should be: neither it nor the copy can be written.
    std::filesystem::create_directories(storageDir / "appData.xml" / "inside");
    // The copy belongs in the save folder, which cannot be made while a plain file has its name.
    writeStorage("save", "a file where the folder should be");
    int told = 0;
    StorageHealth::setTeller([&](const std::string&) { ++told; });
    EXPECT_NO_THROW(Game::appData->load());
    EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid));
    EXPECT_TRUE(StorageHealth::hasFailed());
    EXPECT_EQ(told, 1);
    // A failure from another place in the same run is noted but not told again.
    StorageHealth::noteWriteFailure("SaveData.save", engine::Error("disk full"));
    EXPECT_EQ(told, 1);  // once per run
    bool logged = false;
    for (const std::string& line : lines)
        logged = logged || messageOf(line).rfind("AppData.save::", 0) == 0;
    EXPECT_TRUE(logged);
}

// The copy is an extra: failing to write it is noted as a storage failure, but the guid that was
// read still counts.
TEST_F(AppDataFile, AGoodFileWhoseCopyCannotBeWrittenIsStillUsed)
{
    const std::string text = "<userSettings>\n    <guid>01234567-89AB-CDEF-0123-456789ABCDEF</guid>\n</userSettings>\n";
    writeStorage("appData.xml", text);
    writeStorage("save", "a file where the folder should be");
    EXPECT_NO_THROW(Game::appData->load());
    EXPECT_EQ(Game::appData->guid, "01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(readStorage("appData.xml"), text);
    EXPECT_TRUE(StorageHealth::hasFailed());
}

// Runs without the fixture, so it resets the shared state itself and swallows the log lines.
TEST(StorageHealthTeller, AFailureBeforeTheTellerIsToldWhenItComes)
{
    StorageHealth::reset();
    TcpLogger::setCapture([](const std::string&) {});
    StorageHealth::noteWriteFailure("AppData.save", engine::Error("read-only"));
    int told = 0;
    StorageHealth::setTeller([&](const std::string&) { ++told; });
    EXPECT_EQ(told, 1);
    // A teller set later does not hear again of a failure that has been told already.
    StorageHealth::setTeller([&](const std::string&) { ++told; });
    EXPECT_EQ(told, 1);
    StorageHealth::reset();
    TcpLogger::setCapture(nullptr);
}

TEST_F(AppDataFile, GiantSettingsFilesAreRefusedUnread)
{
    // Both files are loaded in each pass, but only the named one is a giant.
    for (const char* name : {"userSettings.xml", "appData.xml"}) {
        resetRegistry();
        writeStorage(name, "<userSettings>");
        std::filesystem::resize_file(storageDir / name, std::uintmax_t(1) << 30);  // sparse: 1 GiB on paper
        Game::userSettings->isSoundEnabled = true;
        Game::userSettings->load();
        Game::appData->load();
        EXPECT_TRUE(Game::userSettings->isSoundEnabled) << name;  // defaults kept
        EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid)) << name;
        bool refused = false;
        for (const std::string& line : lines)
            refused = refused || line.find("more than") != std::string::npos;
        EXPECT_TRUE(refused) << name;
        if (std::string(name) == "appData.xml") {
            // The giant is moved aside whole, never overwritten.
            const auto kept = engine::io::damagedCopies(storageDir / name);
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(std::filesystem::file_size(kept[0]), std::uintmax_t(1) << 30);
        }
        // Takes the file out of the way, so the next pass has no giant but its own.
        std::filesystem::remove(storageDir / name);
    }
}
