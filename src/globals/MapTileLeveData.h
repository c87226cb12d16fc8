#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace globals {

// Which hero level each road tile was first reached at. It keeps the farthest tile
// the hero has stood on and one mark per level: mark n is the first tile explored at
// level n + 1. Kept in "save/mapTilesLevel.xml" of the storage folder.
class MapTileLeveData {
public:
    static constexpr const char* fileName = "save/mapTilesLevel.xml";
    // One short row per hero level: a larger file is damaged.
    static constexpr std::uintmax_t maxFileBytes = 1u << 20;

    // After every move forward: a new farthest tile is recorded and written.
    void onMove();
    // Once per level gained: the tile after the farthest one opens the new level.
    void onLevelUp();
    // The level of a tile; 0 beyond the explored range.
    unsigned getTileLevel(uint32_t index) const;

    void save() const;
    // Once at start-up, after the save game: the farthest tile and the marks from the
    // file, or the hero's position alone when there is no file. Errors go to the
    // caller, a damaged file kept aside first as "mapTilesLevel.xml.<time>.bad".
    void load();
    // New game: the single mark 0, nothing explored, no file.
    void deleteSave();
    // New game after a save that could not be read: the same, but the file is kept
    // aside as "mapTilesLevel.xml.<time>.bad" rather than deleted.
    void keepAside();

    uint32_t exploredIndex = 0;
    const std::vector<uint32_t>& marks() const { return _marks; }

    // The file's XML text, and reading it back into this object.
    std::string toXml() const;
    void fromXml(const std::string& text, const std::string& sourceName);

private:
    std::vector<uint32_t> _marks{0};
};

}
