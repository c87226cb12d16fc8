/*
 * Checks the text lookup, the placeholder filling and the monster file access against small files
 * that the fixture writes into the app folder, then compares the shipped text tables. Lookups go
 * through a table kept in memory for one locale at a time, so the order of calls within a test
 * decides whether a changed file is seen. A failed lookup gives back the key itself, while an
 * unknown monster throws.
 */
#include "globals/Utils.h"
#include "src/RegistryFixture.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

class UtilsTexts : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The English table holds the edge cases: a repeated placeholder, an empty value and a key
        // given twice. The Russian one has a single key.
        writeTexts("en_US", R"(<string id="Smsg_hello" value="Hello"/>
            <string id="Sfmt" value="{0} of {1}, {0} again, {2} stays"/>
            <string id="Sempty" value=""/>
            <string id="Sdup" value="first"/><string id="Sdup" value="second"/>)");
        writeTexts("ru_RU", R"(<string id="Smsg_hello" value="Привет"/>)");
    }
    void writeTexts(const std::string& folder, const std::string& body)
    {
        writeApp("assets/strings/" + folder + "/names.xml",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>" + body + "</strings>");
    }
};

TEST_F(UtilsTexts, LooksUpKeysAndShowsMissingOnesAsThemselves)
{
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Hello");
    // A missing key comes back as itself, but a key with an empty value gives the empty text. Of
    // two entries with the same key the later one wins.
    EXPECT_EQ(Utils::getLocalizedString("Smsg_close"), "Smsg_close");
    EXPECT_EQ(Utils::getLocalizedString("Sempty"), "");
    EXPECT_EQ(Utils::getLocalizedString("Sdup"), "second");
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello", "ru-RU"), "Привет");
}

TEST_F(UtilsTexts, FillsPlaceholders)
{
    EXPECT_EQ(Utils::subtituteLocalized("Sfmt", 5, 7), "5 of 7, 5 again, {2} stays");
    // A placeholder without an argument stays in the text as it is, here {1} and {2}.
    EXPECT_EQ(Utils::subtituteLocalized("Sfmt", 5), "5 of {1}, 5 again, {2} stays");
    // The inserted "{1}" is not filled again with "b", so the arguments must go in during one pass
    // and not by replacing one number after the other.
    EXPECT_EQ(Utils::subtituteLocalized("Sfmt", std::vector<std::string>{"{1}", "b"}), "{1} of b, {1} again, {2} stays");
    EXPECT_EQ(Utils::subtituteLocalized("Sfmt", 0.5, std::string("x"), "y"), "0.5 of x, 0.5 again, y stays");
    // Braces count as a placeholder only with a number inside and a closing brace; the rest is
    // copied unchanged.
    EXPECT_EQ(Utils::substitute("{} {x} {0", {"a"}), "{} {x} {0");
}

TEST_F(UtilsTexts, AnotherLocaleReadsItsFileAgain)
{
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Hello");
    writeTexts("en_US", R"(<string id="Smsg_hello" value="Hi"/>)");
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Hello");  // the same locale stays in memory
    // Reading Russian pushes the English table out of memory, so the next English lookup opens the
    // file again and finds "Hi".
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello", "ru-RU"), "Привет");
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Hi");
}

TEST_F(UtilsTexts, TheSettingsLanguageIsTheCurrentOne)
{
    Game::userSettings->locale = "ru-RU";
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Привет");
}

TEST_F(UtilsTexts, BrokenOrMissingFilesShowKeysAndAreLoggedOnce)
{
    writeTexts("en_US", "<string id=");
    // The two locales take turns, four lookups in all, yet only two lines are logged. A failure is
    // therefore remembered for its locale even after a switch to another one.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Utils::getLocalizedString("Smsg_hello"), "Smsg_hello");
        EXPECT_EQ(Utils::getLocalizedString("Smsg_hello", "de-DE"), "Smsg_hello");
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(messageOf(lines[0]).find("Utils.getLocalizedString::"), std::string::npos);
    EXPECT_NE(lines[0].find("en_US/names.xml"), std::string::npos);
    EXPECT_NE(lines[1].find("de_DE/names.xml"), std::string::npos);
    // A locale that climbs out of the folder is refused, not read.
    EXPECT_EQ(Utils::getLocalizedString("Smsg_hello", "../../etc"), "Smsg_hello");
}

TEST_F(UtilsTexts, MonsterFiles)
{
    writeApp("assets/monsters/wraith.xml", "<monster/>");
    writeApp("assets/monsters/beetle.xml", "<monster kind=\"bug\"/>");
    writeApp("assets/monsters/notes.txt", "not a monster");
    // The names come sorted and without their extension, whatever order the files were written in,
    // and the .txt file is left out.
    EXPECT_EQ(Utils::getMonsterSpecies(), (std::vector<std::string>{"beetle", "wraith"}));
    EXPECT_STREQ(Utils::getMonsterXml("beetle")->document_element().attribute("kind").value(), "bug");
    EXPECT_THROW(Utils::getMonsterXml("goblin"), engine::Error);
}

TEST(UtilsPaths, TextsFileOfALocale)
{
    EXPECT_EQ(Utils::textsFilePath("en-US"), "assets/strings/en_US/names.xml");
    EXPECT_EQ(Utils::textsFilePath("ru-RU"), "assets/strings/ru_RU/names.xml");
}

// The shipped texts files are well-formed and hold the same keys.
TEST(ShippedTexts, BothLanguagesHoldTheSameKeys)
{
    std::vector<std::set<std::string>> keys;
    for (const char* folder : {"en_US", "ru_RU"}) {
        pugi::xml_document doc;
        auto path = std::string(ZW_SOURCE_DIR) + "/assets/strings/" + folder + "/names.xml";
        ASSERT_TRUE(doc.load_file(path.c_str())) << path;
        ASSERT_STREQ(doc.document_element().name(), "strings");
        std::set<std::string> ids;
        for (auto node : doc.document_element().children()) {
            EXPECT_STREQ(node.name(), "string") << path;
            // insert() reports false for an id that is already in the set, which is how a repeated
            // key shows up.
            EXPECT_TRUE(ids.insert(node.attribute("id").value()).second) << path << ": twice " << node.attribute("id").value();
        }
        keys.push_back(ids);
    }
    std::vector<std::string> onlyOne;
    // The algorithm needs both ranges sorted, which std::set guarantees. It keeps the ids found in
    // exactly one of the two languages, so an empty result means equal key sets.
    std::set_symmetric_difference(keys[0].begin(), keys[0].end(), keys[1].begin(), keys[1].end(), std::back_inserter(onlyOne));
    EXPECT_TRUE(onlyOne.empty()) << "in one language only: " << ::testing::PrintToString(onlyOne);
    EXPECT_TRUE(keys[0].count("Smsg_close"));
}
