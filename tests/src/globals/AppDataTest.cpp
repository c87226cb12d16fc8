#include "globals/AppData.h"
#include "src/RegistryFixture.h"
#include "common/GUID.h"
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

class AppDataFile : public RegistryFixture {
protected:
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
    EXPECT_TRUE(lines.empty());
}

TEST_F(AppDataFile, AnExistingGuidIsKeptAndTheFileUntouched)
{
    const std::string text = "<userSettings>\n    <guid>01234567-89AB-CDEF-0123-456789ABCDEF</guid>\n</userSettings>\n";
    writeStorage("appData.xml", text);
    Game::appData->load();
    EXPECT_EQ(Game::appData->guid, "01234567-89AB-CDEF-0123-456789ABCDEF");
    EXPECT_EQ(readStorage("appData.xml"), text);
}

TEST_F(AppDataFile, NoUsableGuidMakesANewOne)
{
    for (const char* text : {"<userSettings/>", "<userSettings><guid></guid></userSettings>",
             "<userSettings><guid>not-a-guid</guid></userSettings>", "<userSettings><guid>", ""}) {
        resetRegistry();
        writeStorage("appData.xml", text);
        Game::appData->load();
        EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid)) << text;
        EXPECT_EQ(storedGuid(), Game::appData->guid) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(messageOf(lines[0]).rfind("AppData.load::", 0), 0u) << lines[0];
    }
}
