// Reads arbitrary bytes as a road file and as an explored-level file: both readers must
// refuse what they cannot use with an error, never crash.
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        globals::MapTilesSaveData::parseRoad(text, "fuzz");
    } catch (const std::exception&) {
    }
    try {
        globals::MapTileLeveData levels;
        levels.fromXml(text, "fuzz");
    } catch (const std::exception&) {
    }
    return 0;
}
