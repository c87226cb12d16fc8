// Unpacks arbitrary bytes as a ZIP archive into a scratch folder: a damaged or hostile
// archive must fail cleanly and leave nothing behind, a good one must land complete
// inside the target, never elsewhere.
#include "FuzzSupport.h"

#include "engine/io/ZipExtractor.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;
using engine::io::ZipExtractor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const fs::path dir = fuzz::scratchFolder("zip");
    const fs::path archive = dir / "archive.zip";
    const fs::path target = dir / "out" / "target";
    std::error_code ec;
    fs::remove_all(dir / "out", ec);
    fs::create_directories(dir / "out");
    fuzz::writeFile(archive, fuzz::bytesOf(data, size));
    ZipExtractor::Limits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.maxEntries = 1000;
    std::string error;
    const bool ok = ZipExtractor::extract(archive, target, error, limits);
    // Nothing may appear beside the target, and a failure leaves no target.
    for (const auto& entry : fs::directory_iterator(dir / "out")) {
        if (entry.path() != target)
            std::abort();
    }
    if (!ok && fs::exists(target))
        std::abort();
    fs::remove_all(dir / "out", ec);
    return 0;
}
