/*
 * Checks how the player's settings get their values and reach the disk: the language rule at
 * start, the defaults without a file, gaps and nonsense inside a file, the form of the saved XML
 * and the fate of a damaged one. A test writes text into the fixture's storage folder, loads it
 * through Game::userSettings, then compares the fields, the file and the log lines the fixture has
 * gathered. The fixture's language list counts when the registry is reset, so it is set before
 * resetRegistry(), and the settings are looked up after it.
 */
#include "globals/UserSettings.h"
#include "src/RegistryFixture.h"
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>

class UserSettingsFile : public RegistryFixture {
protected:
    // Supplies the root element that save() also writes, so a test spells out just the children it
    // is about.
    std::string settingsXml(const std::string& children) { return "<userSettings>" + children + "</userSettings>"; }
};

TEST_F(UserSettingsFile, LanguageRuleTakesOnlyExactTags)
{
    // An exact tag further down the list does not win: en-GB followed by ru-RU gives en-US. The
    // bare "ru" and an empty list end at en-US too.
    struct Case { std::vector<std::string> languages; const char* locale; };
    const Case cases[] = {
        {{"ru-RU", "en-US"}, "ru-RU"}, {{"en-US"}, "en-US"}, {{"ru"}, "en-US"}, {{"en-GB", "ru-RU"}, "en-US"},
        {{"de-DE"}, "en-US"}, {{}, "en-US"},
    };
    for (const Case& c : cases) {
        languages = c.languages;
        resetRegistry();
        EXPECT_EQ(Game::userSettings->locale, c.locale) << ::testing::PrintToString(c.languages);
    }
}

TEST_F(UserSettingsFile, FreshInstallHasDefaultsAndWritesNothing)
{
    languages = {"ru-RU"};
    resetRegistry();
    auto& s = *Game::userSettings;
    // With no file, load() leaves the fields at their defaults, logs nothing and creates no file.
    // Contrast the next test, where a file exists but lacks elements.
    s.load();
    EXPECT_FALSE(s.isTipsEnabled);
    EXPECT_TRUE(s.isSoundEnabled);
    EXPECT_TRUE(s.isMusicEnabled);
    EXPECT_EQ(s.soundVolume, 1);
    EXPECT_EQ(s.musicVolume, 1);
    EXPECT_EQ(s.locale, "ru-RU");
    EXPECT_FALSE(inStorage("userSettings.xml"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(UserSettingsFile, MissingElementsLoadAsTheirTypesEmptyValue)
{
    languages = {"ru-RU"};
    resetRegistry();
    // Once a file can be read, an element it lacks overwrites the default: sound goes from true to
    // false and its volume from 1 to 0. The locale is the exception, since an empty one falls back
    // to the language rule.
    writeStorage("userSettings.xml", settingsXml("<isMusicEnabled>true</isMusicEnabled><locale></locale>"));
    auto& s = *Game::userSettings;
    s.load();
    EXPECT_TRUE(s.isMusicEnabled);
    EXPECT_FALSE(s.isSoundEnabled);  // missing: false, not the default
    EXPECT_EQ(s.soundVolume, 0);     // missing: 0
    EXPECT_EQ(s.locale, "ru-RU");    // empty: the language rule
}

TEST_F(UserSettingsFile, WritesSortedElementsThatReadBack)
{
    auto& s = *Game::userSettings;
    s.soundVolume = 0.29;
    s.isTipsEnabled = true;
    s.save();
    s.musicVolume = 0.5;
    s.save();  // twice: one well-formed file with the second state
    auto doc = engine::io::readXmlFile(storageDir / "userSettings.xml");
    auto root = doc->document_element();
    EXPECT_STREQ(root.name(), "userSettings");
    std::vector<std::pair<std::string, std::string>> children;
    for (auto child : root.children())
        children.emplace_back(child.name(), child.text().get());
    // The children stand in alphabetical order, and numbers use their short form: 0.29, not
    // 0.28999999999999998.
    const std::vector<std::pair<std::string, std::string>> expected{{"isMusicEnabled", "true"},
        {"isSoundEnabled", "true"}, {"isTipsEnabled", "true"}, {"locale", "en-US"}, {"musicVolume", "0.5"},
        {"soundVolume", "0.29"}};
    EXPECT_EQ(children, expected);
    EXPECT_EQ(readStorage("userSettings.xml").find("<?xml"), std::string::npos);

    // A second object has to take its values from the disk, so matching fields prove the round
    // trip and not just the memory of the first one.
    UserSettings again;
    again.load();
    EXPECT_DOUBLE_EQ(again.soundVolume, 0.29);
    EXPECT_DOUBLE_EQ(again.musicVolume, 0.5);
    EXPECT_TRUE(again.isTipsEnabled);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(storageDir), {}), 1);
}

TEST_F(UserSettingsFile, BrokenOrUnreadableFilesCountAsAbsent)
{
    // A document cut off midway, an empty file and bytes that form no XML. The first holds ru-RU
    // before the break, yet the locale stays en-US: nothing is taken from a file that fails to
    // parse.
    for (const std::string& text : {std::string("<userSettings><locale>ru-RU"), std::string(""), std::string("\xFF\xFE")}) {
        resetRegistry();
        writeStorage("userSettings.xml", text);
        auto& s = *Game::userSettings;
        // A value other than the default of 1 shows that a failed load leaves the fields alone and
        // does not reset them.
        s.soundVolume = 0.7;
        s.load();
        EXPECT_EQ(s.soundVolume, 0.7) << text;
        EXPECT_EQ(s.locale, "en-US");
        EXPECT_EQ(readStorage("userSettings.xml"), text);  // left as it was
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(messageOf(lines[0]).rfind("UserSettings.load::", 0), 0u) << lines[0];
    }
    // The reset also empties the log, so the count of one below belongs to the folder case.
    resetRegistry();
    // A folder in the file's place cannot be read either.
    std::filesystem::remove(storageDir / "userSettings.xml");
    std::filesystem::create_directory(storageDir / "userSettings.xml");
    Game::userSettings->load();
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UserSettingsFile, NumberTextThatIsNoNumberKeepsTheDefault)
{
    // Text that is no number keeps the default of 1, unlike a missing element, which gives 0.
    // Blanks around a number are accepted.
    writeStorage("userSettings.xml", settingsXml("<soundVolume>loud</soundVolume><musicVolume> 0.25 </musicVolume>"));
    auto& s = *Game::userSettings;
    s.load();
    EXPECT_EQ(s.soundVolume, 1);
    EXPECT_EQ(s.musicVolume, 0.25);
}

TEST_F(UserSettingsFile, ABrokenFileIsKeptAsideBeforeTheNextSaveReplacesIt)
{
    const std::string broken = "<userSettings><locale>ru-RU</locale><soundVolume>0.4";
    writeStorage("userSettings.xml", broken);
    Game::userSettings->load();
    // Loading leaves the broken text in place; it has to be set aside by the time save() writes
    // the new file, or the player's old data would be lost.
    Game::userSettings->save();
    const auto kept = engine::io::damagedCopies(storageDir / "userSettings.xml");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::io::readFile(kept[0]), broken);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept as " + kept[0].filename().string()), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(storageDir.string()), std::string::npos) << "only relative names: " << lines[0];
    // One too large to read is moved aside whole.
    resetRegistry();
    // One byte above the limit. Here the load itself moves the file away, without waiting for a
    // save, and the copy joins the earlier one, which makes two.
    writeStorage("userSettings.xml", std::string(BaseXmlStorage::maxFileBytes + 1, ' '));
    Game::userSettings->load();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot read userSettings.xml"), std::string::npos) << lines[0];
    EXPECT_FALSE(inStorage("userSettings.xml"));
    EXPECT_EQ(engine::io::damagedCopies(storageDir / "userSettings.xml").size(), 2u);
}

TEST_F(UserSettingsFile, ALanguageWithoutTextsFallsBackToEnglishWithALogLine)
{
    struct Case {
        const char* stored;
        const char* loaded;
        bool logged;
    };
    // "ru" and "en-GB" name known languages but not exact tags, so they fall back and are logged
    // like the unknown "xx-XX".
    for (const Case& c : {Case{"xx-XX", "en-US", true}, Case{"ru", "en-US", true}, Case{"en-GB", "en-US", true},
             Case{"ru-RU", "ru-RU", false}, Case{"en-US", "en-US", false}}) {
        resetRegistry();
        writeStorage("userSettings.xml", settingsXml(std::string("<locale>") + c.stored + "</locale>"));
        Game::userSettings->load();
        EXPECT_EQ(Game::userSettings->locale, c.loaded) << c.stored;
        // The quotes are part of the search, so a line about "ru-RU" could not pass for one about
        // "ru".
        const bool logged = std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(std::string("\"") + c.stored + "\"") != std::string::npos; });
        EXPECT_EQ(logged, c.logged) << c.stored;
    }
}
