/*
 * Builds real zip archives in temporary folders, runs ExpansionArchive::prepare on them as the
 * app's start would, and checks the unpacked files, the log and what else is left in the folder.
 * prepare returns the archive's name without its ending, or nothing if there is no usable archive.
 * Beside the unpacked folder it keeps hidden state: a note about the unpacked files and a
 * half-written folder while unpacking, and for an archive over the limits a refusal file. Many
 * tests therefore call prepare twice or more, as later starts act on what earlier ones left
 * behind.
 */
#include "globals/ExpansionArchive.h"

#include "common/TcpLogger.h"
#include "engine/io/ZipExtractor.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Removes what an aborted earlier run may have left. Tests pass different names, so they do not
// share a folder.
fs::path freshRoot(const std::string& name)
{
    fs::path dir = fs::temp_directory_path() / ("zw-obb-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / ExpansionArchive::folder);
    return dir;
}

// Returns void because ASSERT leaves a function with a plain return. A failed ASSERT ends this
// helper only, and the calling test goes on. Names must not be empty, since back() is called on
// them.
void makeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops an archive already at this path, so a test can replace one by calling
    // this again.
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(z);
    for (const auto& [name, text] : entries) {
        if (name.back() == '/') {
            zip_dir_add(z, name.c_str(), 0);
            continue;
        }
        // libzip reads the buffer only in zip_close and frees it itself, as the last argument of
        // zip_source_buffer asks, so it must come from malloc and outlive the loop pass. The extra
        // byte keeps the size above zero for an empty text.
        char* copy = static_cast<char*>(std::malloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* src = zip_source_buffer(z, copy, text.size(), 1);
        // ZIP_FL_ENC_RAW stores the name's bytes as given, so names that lead out of the target
        // reach the archive unchanged.
        zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A file that is not there reads as an empty text, so a comparison with expected content fails
// instead of throwing.
std::string readText(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExpansionArchiveTest : public ::testing::Test {
protected:
    // The capture writes into this fixture, so TearDown resets the logger while the vector still
    // exists.
    void SetUp() override { TcpLogger::setCapture([this](const std::string& l) { lines.push_back(l); }); }
    void TearDown() override { TcpLogger::reset(); }
    std::vector<std::string> lines;
};

}

TEST_F(ExpansionArchiveTest, UnpacksTheFirstArchiveOnceAndDeletesOnlyEarlierUnpacks)
{
    fs::path root = freshRoot("two");
    fs::path dir = root / ExpansionArchive::folder;
    makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/", ""}, {"audio/sounds/click.wav", "click"}});
    makeZip(dir / "main.2.air.Zarkwell.obb", {{"audio/sounds/click.wav", "other"}});
    fs::create_directories(dir / "main.0.air.Zarkwell/audio");           // an earlier archive's unpack
    fs::create_directories(dir / ".main.0.air.Zarkwell.partial/audio");  // and one cut short
    fs::create_directories(dir / "old.folder/deep");                     // not the game's
    fs::create_directories(root / "keep");
    // The link leads to a folder outside. A cleanup that followed it would delete files that do
    // not belong to the unpack.
    fs::create_directory_symlink(root / "keep", dir / "linked");

    auto name = ExpansionArchive::prepare(root);
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "main.1.air.Zarkwell");
    // Both archives hold this file; the text shows that the first by name was used and the second
    // did not write over it.
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "click");
    EXPECT_FALSE(fs::exists(dir / "main.0.air.Zarkwell"));
    EXPECT_FALSE(fs::exists(dir / ".main.0.air.Zarkwell.partial"));
    EXPECT_TRUE(fs::exists(dir / "old.folder/deep"));
    EXPECT_TRUE(fs::is_symlink(dir / "linked"));  // a link is not a sub-folder: left alone
    EXPECT_TRUE(fs::exists(root / "keep"));
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, UnpackedFilesThatDifferFromTheArchiveAreUnpackedAgain)
{
    const std::string click(2000, 'c'), loop(3000, 'l');
    struct Case {
        const char* what;
        bool withoutNote;  // unpacked by a build that wrote none
        void (*damage)(const fs::path& sounds);
    };
    for (const Case& c : {
             // The size is the same 2000 bytes, so comparing sizes would not notice this change.
             Case{"same size, other bytes", false, [](const fs::path& s) { std::ofstream(s / "click.wav") << std::string(2000, 'x'); }},
             Case{"cut short", false, [](const fs::path& s) { fs::resize_file(s / "click.wav", 100); }},
             Case{"gone", false, [](const fs::path& s) { fs::remove(s / "click.wav"); }},
             Case{"a link in its place", false,
                 [](const fs::path& s) {
                     // The path still exists and opens, but leads to the other sound. Mending must
                     // replace the link, as writing through it would spoil loop.wav.
                     fs::remove(s / "click.wav");
                     fs::create_symlink(s / "loop.wav", s / "click.wav");
                 }},
             Case{"no note, other bytes at the same size and time", true,
                 [](const fs::path& s) {
                     // With the note gone and size and time as before, only the content can show
                     // the difference.
                     const auto time = fs::last_write_time(s / "click.wav");
                     std::ofstream(s / "click.wav") << std::string(2000, 'x');
                     fs::last_write_time(s / "click.wav", time);
                 }},
         }) {
        fs::path root = freshRoot("mend");
        fs::path dir = root / ExpansionArchive::folder;
        makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", click}, {"audio/sounds/loop.wav", loop}});
        // The first start unpacks the intact archive; the damage is done afterwards, and the
        // second start has to find it.
        ASSERT_TRUE(ExpansionArchive::prepare(root));
        const fs::path sounds = dir / "main.1.air.Zarkwell/audio/sounds";
        if (c.withoutNote)
            fs::remove(dir / ".main.1.air.Zarkwell.unpacked");
        c.damage(sounds);
        // Drops what the first start logged, so the one line counted below comes from the mending.
        lines.clear();
        EXPECT_EQ(ExpansionArchive::prepare(root), "main.1.air.Zarkwell") << c.what;
        EXPECT_FALSE(fs::is_symlink(sounds / "click.wav")) << c.what;
        EXPECT_EQ(readText(sounds / "click.wav"), click) << c.what;
        EXPECT_EQ(readText(sounds / "loop.wav"), loop) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("audio/sounds/click.wav"), std::string::npos) << lines[0];
        // The sound that was not damaged is not reported.
        EXPECT_EQ(lines[0].find("loop.wav"), std::string::npos) << lines[0];
        fs::remove_all(root);
    }
}

TEST_F(ExpansionArchiveTest, AnIntactUnpackIsLeftUntouched)
{
    fs::path root = freshRoot("intact");
    fs::path dir = root / ExpansionArchive::folder;
    makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", "click"}});
    ASSERT_TRUE(ExpansionArchive::prepare(root));
    const fs::path click = dir / "main.1.air.Zarkwell/audio/sounds/click.wav";
    // The inode number identifies the file itself, so a new file put at the same path would
    // normally show up even with equal content.
    struct stat before {};
    ::stat(click.c_str(), &before);
    const std::string note = readText(dir / ".main.1.air.Zarkwell.unpacked");
    lines.clear();
    // Several starts in a row, since a note changed by one start could make the next one unpack
    // again.
    for (int start = 0; start < 3; ++start)
        EXPECT_EQ(ExpansionArchive::prepare(root), "main.1.air.Zarkwell");
    struct stat after {};
    ::stat(click.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);  // never written again
    EXPECT_EQ(readText(dir / ".main.1.air.Zarkwell.unpacked"), note);
    EXPECT_TRUE(lines.empty());
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, NoFolderOrNoArchiveMeansSilence)
{
    fs::path root = fs::temp_directory_path() / "zw-obb-none";
    fs::remove_all(root);
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    root = freshRoot("empty");
    // A folder whose name goes on after the ending, so it is no archive by name or by kind.
    fs::create_directories(root / ExpansionArchive::folder / "main.1.air.Zarkwell.obb.d");
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, HostileOrDamagedArchiveWritesNothingAndIsTriedAgain)
{
    fs::path root = freshRoot("hostile");
    fs::path dir = root / ExpansionArchive::folder;
    // A step up, an absolute path, steps up written with backslashes, and more steps up than the
    // path goes down. The harmless entry comes first in the archive, and it must not be left
    // behind either.
    for (const char* evil : {"../escaped.txt", "/tmp/zw-obb-abs.txt", "audio/..\\..\\x.txt", "audio/../../x.txt"}) {
        makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", "ok"}, {evil, "evil"}});
        EXPECT_FALSE(ExpansionArchive::prepare(root)) << evil;
        EXPECT_FALSE(fs::exists(dir / "main.1.air.Zarkwell")) << evil;
        // The target folder lies directly in dir, so one step up from it would land here.
        EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
        EXPECT_FALSE(fs::exists("/tmp/zw-obb-abs.txt"));
    }
    EXPECT_FALSE(lines.empty());

    std::ofstream(dir / "main.1.air.Zarkwell.obb", std::ios::trunc) << "not a zip at all";
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    EXPECT_FALSE(fs::exists(dir / "main.1.air.Zarkwell"));

    // A good archive under the same name is unpacked, so the failures before it have not barred
    // the name.
    makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", "ok"}});
    EXPECT_TRUE(ExpansionArchive::prepare(root));
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "ok");
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, LinkEntryFailsTheArchiveAndIsNeverFollowed)
{
    fs::path root = freshRoot("link");
    fs::path dir = root / ExpansionArchive::folder;
    fs::path outside = root / "outside";
    fs::create_directories(outside);
    const fs::path archive = dir / "main.1.air.Zarkwell.obb";
    // In a zip a symbolic link's content is the path it points to, hence the outside folder as
    // text. The third entry would be written through that link if it were created and followed.
    makeZip(archive, {{"audio/sounds/click.wav", "ok"}, {"audio/music", outside.string()}, {"audio/music/a.wav", "evil"}});
    {
        // The second entry becomes a symbolic link to a folder outside the target.
        int error = 0;
        zip_t* z = zip_open(archive.c_str(), 0, &error);
        ASSERT_TRUE(z);
        // Index 1 is the second entry. For Unix entries the file mode sits in the upper 16 bits of
        // the attributes, and S_IFLNK marks it as a link.
        ASSERT_EQ(zip_file_set_external_attributes(z, 1, 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    EXPECT_FALSE(fs::exists(dir / "main.1.air.Zarkwell"));
    // The failed unpack has also removed its half-written folder.
    EXPECT_FALSE(fs::exists(engine::io::ZipExtractor::temporaryFolderFor(dir / "main.1.air.Zarkwell")));
    EXPECT_TRUE(fs::is_empty(outside));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("link entry: audio/music"), std::string::npos) << lines.back();

    // A half-written folder left by a crash is hidden, so it is never taken for the unpacked one.
    fs::create_directories(engine::io::ZipExtractor::temporaryFolderFor(dir / "main.1.air.Zarkwell") / "audio");
    makeZip(archive, {{"audio/sounds/click.wav", "ok"}});
    EXPECT_TRUE(ExpansionArchive::prepare(root));
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "ok");
    // The leftover does not stop a later unpack and is gone once that has succeeded.
    EXPECT_FALSE(fs::exists(engine::io::ZipExtractor::temporaryFolderFor(dir / "main.1.air.Zarkwell")));
    fs::remove_all(root);
}

TEST(ZipExtractor, EntryNamesOutsideTheTargetAreRefused)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    // A leading "./" is dropped and the rest kept. The name a/../../x goes down one folder but up
    // two, so it ends outside although it starts with a plain folder.
    for (const Case& c : {Case{"audio/music/a.wav", "audio/music/a.wav"}, Case{"./audio/x", "audio/x"},
             Case{"../x", ""}, Case{"a/../../x", ""}, Case{"/etc/passwd", ""}, Case{"C:/x", ""}, Case{"a\\b", ""},
             Case{"", ""}}) {
        EXPECT_EQ(engine::io::ZipExtractor::safeRelativePath(c.name).string(), c.expected) << c.name;
    }
}

TEST_F(ExpansionArchiveTest, OnlyANameEndingInObbIsAnArchive)
{
    fs::path root = freshRoot("stray");
    fs::path dir = root / ExpansionArchive::folder;
    makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", "click"}});
    // Unpacked once before the strays appear, so the second call has to keep choosing the same
    // archive.
    ASSERT_EQ(ExpansionArchive::prepare(root), "main.1.air.Zarkwell");
    // Stray files sorted before the archive: none of them may stand for it.
    for (const char* stray : {"main.0.air.Zarkwell.obb.bak", "main.0.air.Zarkwell.obbx", "main.0.air.Zarkwell.obb~"})
        std::ofstream(dir / stray) << "leftover";
    EXPECT_EQ(ExpansionArchive::prepare(root), "main.1.air.Zarkwell");
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "click");
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, AnArchiveOverTheLimitsIsRefusedOnceUntilItChanges)
{
    fs::path root = freshRoot("bomb");
    fs::path dir = root / ExpansionArchive::folder;
    const fs::path archive = dir / "main.1.air.Zarkwell.obb";
    std::vector<std::pair<std::string, std::string>> many;
    // The loop includes the limit itself, so the archive has exactly one entry too many.
    for (int i = 0; i <= int(engine::io::ZipExtractor::Limits{}.maxEntries); ++i)
        many.push_back({"audio/sounds/s" + std::to_string(i) + ".wav", "x"});
    makeZip(archive, many);

    EXPECT_FALSE(ExpansionArchive::prepare(root));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("too many entries"), std::string::npos) << lines[0];
    // The refusal is kept on disk, which lets the next start skip the archive without a word.
    EXPECT_TRUE(fs::exists(dir / ExpansionArchive::refusalFileName("main.1.air.Zarkwell")));
    // The next start does not unpack it again, nor log it again.
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "main.1.air.Zarkwell"));

    // A damaged archive is no bomb: it is tried at every start, and leaves no note.
    std::ofstream(archive, std::ios::trunc) << "not a zip";
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    // One more line for each start: the damaged file has replaced the refused archive, so the old
    // refusal no longer applies and it is tried anew.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(ExpansionArchive::prepare(root));
    EXPECT_EQ(lines.size(), 3u);

    makeZip(archive, {{"audio/sounds/click.wav", "ok"}});
    EXPECT_TRUE(ExpansionArchive::prepare(root));
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "ok");
    // A successful unpack leaves no refusal file behind.
    EXPECT_FALSE(fs::exists(dir / ExpansionArchive::refusalFileName("main.1.air.Zarkwell")));
    fs::remove_all(root);
}

TEST_F(ExpansionArchiveTest, ANoteNamingFilesOutsideTheUnpackIsNoNote)
{
    fs::path root = freshRoot("forged");
    fs::path dir = root / ExpansionArchive::folder;
    makeZip(dir / "main.1.air.Zarkwell.obb", {{"audio/sounds/click.wav", "click"}});
    ASSERT_TRUE(ExpansionArchive::prepare(root));
    // Lies beside the unpacked folder, where the path in the note below leads.
    std::ofstream(dir / "outside.wav") << "not the game's";
    // A note of this very archive that names only a file outside: the sound inside is
    // checked all the same.
    std::ofstream(dir / ".main.1.air.Zarkwell.unpacked")
        << "archive " << ExpansionArchive::archiveStamp(dir / "main.1.air.Zarkwell.obb") << "\n"
        << "00000000 14 14 0.0 ../outside.wav\n";
    // As long as the right text, so the size does not give the change away.
    std::ofstream(dir / "main.1.air.Zarkwell/audio/sounds/click.wav") << "clack";
    EXPECT_TRUE(ExpansionArchive::prepare(root));
    // The sound is restored although the note did not list it, and the file outside keeps its text
    // although the note did.
    EXPECT_EQ(readText(dir / "main.1.air.Zarkwell/audio/sounds/click.wav"), "click");
    EXPECT_EQ(readText(dir / "outside.wav"), "not the game's");
    fs::remove_all(root);
}
