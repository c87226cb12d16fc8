// Reads arbitrary bytes as the note of an unpack of the expansion archive, beside a
// small archive and its intact unpack: whatever the note says, the start's check must
// end without a crash, touch nothing outside the unpacked folder, and leave every file
// as the archive has it.
#include "FuzzSupport.h"

#include "common/TcpLogger.h"
#include "engine/io/File.h"
#include "globals/ExpansionArchive.h"
#include "globals/ExpansionManifest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

// A ZIP archive of "media/", "media/a.txt" ("hello") and "media/sub/b.xml" ("<x/>").
const std::string archiveBytes(
    "\x50\x4b\x03\x04\x14\x00\x00\x00\x08\x00\xcc\x39\x9a\x5d\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00"
    "\x00\x00\x06\x00\x00\x00\x6d\x65\x64\x69\x61\x2f\x03\x00\x50\x4b\x03\x04\x14\x00\x00\x00\x08\x00"
    "\xcc\x39\x9a\x5d\x86\xa6\x10\x36\x07\x00\x00\x00\x05\x00\x00\x00\x0b\x00\x00\x00\x6d\x65\x64\x69"
    "\x61\x2f\x61\x2e\x74\x78\x74\xcb\x48\xcd\xc9\xc9\x07\x00\x50\x4b\x03\x04\x14\x00\x00\x00\x08\x00"
    "\xcc\x39\x9a\x5d\x2b\x84\x26\x12\x06\x00\x00\x00\x04\x00\x00\x00\x0f\x00\x00\x00\x6d\x65\x64\x69"
    "\x61\x2f\x73\x75\x62\x2f\x62\x2e\x78\x6d\x6c\xb3\xa9\xd0\xb7\x03\x00\x50\x4b\x01\x02\x14\x03\x14"
    "\x00\x00\x00\x08\x00\xcc\x39\x9a\x5d\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x10\x00\xfd\x41\x00\x00\x00\x00\x6d\x65\x64\x69\x61\x2f\x50\x4b\x01"
    "\x02\x14\x03\x14\x00\x00\x00\x08\x00\xcc\x39\x9a\x5d\x86\xa6\x10\x36\x07\x00\x00\x00\x05\x00\x00"
    "\x00\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x26\x00\x00\x00\x6d\x65\x64\x69\x61"
    "\x2f\x61\x2e\x74\x78\x74\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x08\x00\xcc\x39\x9a\x5d\x2b\x84"
    "\x26\x12\x06\x00\x00\x00\x04\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01"
    "\x56\x00\x00\x00\x6d\x65\x64\x69\x61\x2f\x73\x75\x62\x2f\x62\x2e\x78\x6d\x6c\x50\x4b\x05\x06\x00"
    "\x00\x00\x00\x03\x00\x03\x00\xaa\x00\x00\x00\x89\x00\x00\x00\x00\x00",
    329);

const std::string name = "main.1.air.Zarkwell";

const fs::path& root()
{
    static const fs::path dir = [] {
        const fs::path d = fuzz::scratchFolder("unpacked-note");
        TcpLogger::setCapture([](const std::string&) {});
        fuzz::writeFile(d / ExpansionArchive::folder / (name + ".obb"), archiveBytes);
        if (!ExpansionArchive::prepare(d)) {
            std::fprintf(stderr, "the archive did not unpack\n");
            std::abort();
        }
        return d;
    }();
    return dir;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const fs::path dir = root() / ExpansionArchive::folder;
    fuzz::writeFile(dir / ExpansionManifest::fileName(name), fuzz::bytesOf(data, size));
    ExpansionManifest::mend(dir, name);
    if (engine::io::readFile(dir / name / "media/a.txt") != "hello"
        || engine::io::readFile(dir / name / "media/sub/b.xml") != "<x/>") {
        std::fprintf(stderr, "an unpacked file differs from the archive\n");
        std::abort();
    }
    // Only the archive, its unpack and the note lie beside each other.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        if (file != name && file != name + ".obb" && file != ExpansionManifest::fileName(name)) {
            std::fprintf(stderr, "beside the unpack: %s\n", file.c_str());
            std::abort();
        }
    }
    return 0;
}
