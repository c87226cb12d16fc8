#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model {
class MapTileModel;
}

namespace globals {

// Every road tile made so far, in index order (a tile's place in the list is its
// index), kept in memory and in the road file "save/mapTilesSave.xml" of the storage
// folder. The road grows only through `load`, which asks a generator for batches.
class MapTilesSaveData {
public:
    using Tile = std::shared_ptr<model::MapTileModel>;
    using Tiles = std::vector<Tile>;
    // Given the whole current road, returns the tiles that follow it.
    using Generator = std::function<Tiles(const Tiles& road)>;

    static constexpr const char* fileName = "save/mapTilesSave.xml";
    // A road of 100,000 tiles takes about 6 MB; a larger file is damaged, not a road.
    static constexpr std::uintmax_t maxFileBytes = 32u << 20;

    // Reads the road file; a file that does not parse, or whose rows are not the tiles
    // 0..n-1 with a town at 1, or that is larger than any road, is kept aside as
    // "mapTilesSave.xml.<time>.bad", logged, and a fresh road starts instead; the player
    // is told once (StorageHealth).
    MapTilesSaveData();

    // `count` tiles from `start` on, the road grown by the generator first as needed;
    // the file is written once when anything was added.
    Tiles load(uint32_t start, uint32_t count, const Generator& generator);
    const Tiles& loadAll() const { return _tiles; }

    // Both write the whole stored road; saveTiles ignores the list it is given.
    void saveTiles(const Tiles& tiles);
    void saveAll();
    // The road's files, relative to the storage folder: every file the road is kept in.
    static const std::vector<std::string>& fileNames();
    // New game: no tiles and no file.
    void deleteSave();
    // New game after a save that could not be read: no tiles, and the road's files
    // kept aside as "NAME.<time>.bad" (the last five) rather than deleted.
    void keepAside();

    // The road read back from the XML text of a road file; throws on a broken road.
    static Tiles parseRoad(const std::string& text, const std::string& sourceName);
    // The XML text of a road file.
    static std::string roadToXml(const Tiles& tiles);

private:
    void readFile();

    Tiles _tiles;
    bool _isDamagedFileKept = false;  // a copy of the file read at start is kept aside
};

}
