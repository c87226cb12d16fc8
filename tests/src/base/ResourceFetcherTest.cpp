/*
 * Checks how the fetchers turn a relative name into bytes or a folder into a list of names, from
 * loose files, from a zip archive and through SoundFetcher with its optional archive name. A test
 * builds its own temporary tree, reads it through a fetcher bound to a root and the "audio/" sub
 * path, and removes it at the end. A missing file gives no result, which differs from the empty
 * bytes of an empty file.
 */
#include "base/FileResourceFetcher.h"
#include "base/ZipFileResourceFetcher.h"
#include "SoundFetcher.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / ("zw-fetch-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A test ended early by an ASSERT leaves its folder behind, and a run with the same seed gets
    // the same name; clearing it first keeps old files out of the listings.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // Binary mode keeps line-end bytes as they are on Windows too. The temporary stream closes at
    // the end of the statement, so the file is complete before a fetcher opens it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names(const std::vector<IResourceFetcher::FileRecord>& records)
{
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.name);
    // Folder listings come in no fixed order, so they are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

}

TEST(FileResourceFetcher, ReadsBelowItsSubPathAndSkipsSubFolders)
{
    fs::path dir = freshDir("files");
    writeFile(dir / "audio/sounds/click.wav", "abc");
    writeFile(dir / "audio/sounds/deeper/x.wav", "x");
    FileResourceFetcher fetcher(dir, "audio/");
    auto bytes = fetcher.getBytes("sounds/click.wav");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "abc");
    EXPECT_FALSE(fetcher.getBytes("sounds/none.wav"));
    EXPECT_EQ(names(fetcher.getFiles("sounds")), (std::vector<std::string>{"click.wav"}));
    EXPECT_TRUE(fetcher.getFiles("music").empty());

    // A music-sized file comes back byte for byte, and an empty one as no bytes.
    std::string music(300001, '\0');
    // 131 is odd, so the pattern passes through all 256 byte values before repeating: 0, 131, then
    // 262 - 256 = 6. Zeros and line ends are thus among them.
    for (std::size_t i = 0; i < music.size(); ++i)
        music[i] = static_cast<char>(i * 131 % 256);
    writeFile(dir / "audio/music/loop.wav", music);
    writeFile(dir / "audio/music/empty.wav", "");
    auto loop = fetcher.getBytes("music/loop.wav");
    ASSERT_TRUE(loop);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 300001 bytes.
    EXPECT_TRUE(std::string(loop->begin(), loop->end()) == music);
    auto empty = fetcher.getBytes("music/empty.wav");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    FileResourceFetcher missing(dir / "nowhere", "audio/");
    EXPECT_FALSE(missing.getBytes("sounds/click.wav"));
    fs::remove_all(dir);
}

TEST(SoundFetcher, NoArchiveNameOrAnEscapingOneReadsNothing)
{
    fs::path root = freshDir("ext");
    writeFile(root / "Android/obb/air.Zarkwell/main.1.air.Zarkwell/audio/sounds/click.wav", "c");
    // The named archive is a plain folder here. This read shows that the tree is laid out as
    // expected, so the next failure comes from the absent name.
    EXPECT_TRUE(SoundFetcher(root, std::string("main.1.air.Zarkwell")).getBytes("sounds/click.wav"));
    EXPECT_FALSE(SoundFetcher(root, std::nullopt).getBytes("sounds/click.wav"));
    EXPECT_FALSE(SoundFetcher(root, std::string("..")).getBytes("sounds/click.wav"));
    fs::remove_all(root);
}

TEST(ZipFileResourceFetcher, ReadsEntriesByExactNameAndListsDeeperOnesWithTheirPath)
{
    fs::path dir = freshDir("zip");
    fs::path archive = dir / "a.obb";
    int error = 0;
    zip_t* z = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(z);
    auto add = [&](const char* name, const char* text) {
        // The final 0 leaves the text with the caller. libzip reads it at zip_close, so it has to
        // live until then, as the string literals below do.
        zip_source_t* src = zip_source_buffer(z, text, std::strlen(text), 0);
        zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    };
    add("audio/sounds/click.wav", "click");
    add("audio/sounds/sub/deep.wav", "deep");
    add("audio/music/WalkTheme.mp3", "walk");
    add("../audio/sounds/evil.wav", "evil");
    zip_dir_add(z, "audio/sounds/empty/", 0);
    // Closing is what writes the archive to disk; the fetcher can't be made before it.
    ASSERT_EQ(zip_close(z), 0);

    ZipFileResourceFetcher fetcher(archive, "audio/");
    auto bytes = fetcher.getBytes("sounds/click.wav");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "click");
    EXPECT_FALSE(fetcher.getBytes("sounds/evil.wav"));
    // The folder entry "empty/" is left out, and the entry starting with "../" is not below
    // "audio/".
    EXPECT_EQ(names(fetcher.getFiles("sounds")), (std::vector<std::string>{"click.wav", "sub/deep.wav"}));
    EXPECT_TRUE(ZipFileResourceFetcher(dir / "none.obb", "audio/").getFiles("sounds").empty());
    fs::remove_all(dir);
}
