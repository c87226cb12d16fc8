#include "engine/io/File.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <unistd.h>

class FileIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("zw-file-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FileIo, AtomicWritesReplaceWholeAndLeaveNoTemporaries)
{
    auto file = dir / "deep" / "state.xml";
    engine::io::writeFileAtomic(file, "first, and longer");
    engine::io::writeFileAtomic(file, "second");
    EXPECT_EQ(engine::io::readFile(file), "second");
    EXPECT_EQ(engine::io::listFolder(file.parent_path()), std::vector<std::string>{"state.xml"});
}

TEST_F(FileIo, ErrorsNameTheFile)
{
    try {
        engine::io::readFile(dir / "none.xml");
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("none.xml"), std::string::npos);
    }
    std::filesystem::create_directories(dir / "folder");
    EXPECT_THROW(engine::io::readFile(dir / "folder"), engine::Error);
    EXPECT_THROW(engine::io::writeFileAtomic(dir / "folder", "x"), engine::Error);  // a folder stands there
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST_F(FileIo, ListingIsSortedAndRemovalQuiet)
{
    for (const char* name : {"wraith.xml", "beetle.xml", "Goblin.xml"})
        engine::io::writeFileAtomic(dir / name, "");
    EXPECT_EQ(engine::io::listFolder(dir), (std::vector<std::string>{"Goblin.xml", "beetle.xml", "wraith.xml"}));
    EXPECT_TRUE(engine::io::listFolder(dir / "missing").empty());
    engine::io::removeFile(dir / "beetle.xml");
    engine::io::removeFile(dir / "beetle.xml");
    EXPECT_FALSE(engine::io::fileExists(dir / "beetle.xml"));
}
