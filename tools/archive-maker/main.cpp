// zw-obb OUT.zip ROOT ENTRY...
// Packs the files ROOT/ENTRY into a new ZIP under the names ENTRY (plain files only,
// no folder entries), in the order given, with a fixed time stamp so that the same
// sounds always give the same archive. Every entry is stored: the synthesised sounds
// deflate by a few per cent, and a stored archive unpacks several times faster.
#include <zip.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: zw-obb OUT.zip ROOT ENTRY...\n");
        return 2;
    }
    const std::string out = argv[1], root = argv[2];
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    const std::string temporary = out + ".part";
    std::filesystem::remove(temporary);
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "zw-obb: cannot create %s (libzip error %d)\n", temporary.c_str(), error);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string entry = argv[i];
        const std::string file = root + "/" + entry;
        zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
        zip_int64_t index = source ? zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            std::fprintf(stderr, "zw-obb: cannot add %s: %s\n", file.c_str(), zip_strerror(archive));
            zip_discard(archive);
            return 1;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, zip_uint64_t(index), time_t(1704067200), 0); // 2024-01-01
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "zw-obb: cannot write %s: %s\n", out.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return 1;
    }
    std::filesystem::rename(temporary, out);
    std::printf("zw-obb: %s: %d files\n", out.c_str(), argc - 3);
    return 0;
}
