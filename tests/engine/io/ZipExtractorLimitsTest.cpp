/*
 * Writes archives with libzip, has ZipExtractor unpack them and checks the result, the reported
 * reason and what is left on the disk. makeZeros builds each archive from a list of sizes, and
 * bytesUnder measures what came out. Both tests work in folders of their own below the temporary
 * folder and clear them first.
 */
#include "engine/io/ZipExtractor.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <vector>

// The unpacking limits at their edges: an entry may hold 16 MiB and the archive 64 MiB
// in all, not a byte more. The entries are zeros, so the archives stay a few kilobytes.

namespace fs = std::filesystem;
using engine::io::ZipExtractor;

namespace {

constexpr uint64_t MiB = 1ull << 20;

// An archive of zero-filled entries of the given sizes, named e0, e1 ...
void makeZeros(const fs::path& file, const std::vector<uint64_t>& sizes)
{
    uint64_t largest = 0;
    for (uint64_t size : sizes)
        largest = std::max(largest, size);
    // One buffer as long as the largest entry serves all entries, each taking its first sizes[i]
    // bytes.
    const std::vector<char> zeros(largest, 0);
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves this helper, not the test that called it, and needs a function
    // returning void.
    ASSERT_TRUE(z);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The last argument, 0, tells libzip not to free the buffer: the vector owns it and the
        // entries share it.
        zip_source_t* source = zip_source_buffer(z, zeros.data(), sizes[i], 0);
        ASSERT_GE(zip_file_add(z, ("audio/e" + std::to_string(i)).c_str(), source, ZIP_FL_ENC_RAW), 0);
    }
    ASSERT_EQ(zip_close(z), 0); // compresses while `zeros` still lives
}

// Goes down into subfolders, as the entries lie in "audio".
uint64_t bytesUnder(const fs::path& folder)
{
    uint64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

}

TEST(ZipExtractorLimits, AnEntryAndTheWholeMayReachTheirLimitButNotPassIt)
{
    struct Case {
        const char* name;
        std::vector<uint64_t> sizes;
        bool unpacks;
    };
    // The rows go to each limit and one byte past it. Five entries of 13 MiB each stay below 16
    // MiB but make 65 MiB together, so the sum has to be kept across entries.
    const std::vector<Case> cases{
        {"one entry of 16 MiB", {16 * MiB}, true},
        {"one entry a byte over 16 MiB", {16 * MiB + 1}, false},
        {"a small entry, then one over 16 MiB", {10, 16 * MiB + 1}, false},
        {"four entries of 16 MiB: 64 MiB in all", {16 * MiB, 16 * MiB, 16 * MiB, 16 * MiB}, true},
        {"64 MiB and one byte more in all", {16 * MiB, 16 * MiB, 16 * MiB, 16 * MiB, 1}, false},
        {"five entries of 13 MiB", {13 * MiB, 13 * MiB, 13 * MiB, 13 * MiB, 13 * MiB}, false},
    };
    const fs::path root = fs::temp_directory_path() / "zw-zip-limits";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path archive = root / "main.obb";
        makeZeros(archive, c.sizes);
        const fs::path target = root / "main";
        std::string error;
        // Starts as Other, so that None after a success must have been written by extract.
        ZipExtractor::Failure failure = ZipExtractor::Failure::Other;
        const bool unpacked = ZipExtractor::extract(archive, target, error, ZipExtractor::Limits{}, &failure);
        EXPECT_EQ(unpacked, c.unpacks) << error;
        // Holds after success and failure alike: the temporary folder is gone either way.
        EXPECT_FALSE(fs::exists(ZipExtractor::temporaryFolderFor(target)));
        if (c.unpacks) {
            EXPECT_EQ(failure, ZipExtractor::Failure::None);
            uint64_t expected = 0;
            for (uint64_t size : c.sizes)
                expected += size;
            EXPECT_EQ(bytesUnder(target), expected);
        } else {
            EXPECT_EQ(failure, ZipExtractor::Failure::OverLimit); // remembered, not tried again
            EXPECT_EQ(error, "archive too large");
            // Entries unpacked before the limit was passed must not remain as a half-filled
            // target, as with the 10 bytes in the third row.
            EXPECT_FALSE(fs::exists(target));
        }
    }
    fs::remove_all(root);
}

TEST(ZipExtractorLimits, TheOverloadWithoutLimitsKeepsTheGamesLimits)
{
    const fs::path root = fs::temp_directory_path() / "zw-zip-default-limits";
    fs::remove_all(root);
    fs::create_directories(root);
    makeZeros(root / "big.obb", {16 * MiB + 1});
    std::string error;
    // One byte over the limit for an entry is refused here too; the archive of exactly 16 MiB
    // below shows that the limit is not lower either.
    EXPECT_FALSE(ZipExtractor::extract(root / "big.obb", root / "big", error));
    EXPECT_EQ(error, "archive too large");
    makeZeros(root / "fits.obb", {16 * MiB});
    EXPECT_TRUE(ZipExtractor::extract(root / "fits.obb", root / "fits", error)) << error;
    fs::remove_all(root);
}
