#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace model {
class MapTileModel;
}

namespace globals {

// Every road tile made so far, in index order (a tile's place in the list is its
// index). The road grows only through `load`, which asks a generator for batches.
//
// On disk the road is cut into files of `chunkTiles` tiles each: tiles 0-999 in
// "save/mapTilesSave.xml", tiles 1000-1999 in "save/mapTilesSave.1.xml" and so on, every
// one in the road file's own format. A new batch rewrites only the last file, so a step
// costs the same on a long road as on a short one. Only the last file is read at start;
// the others are read the first time one of their tiles is asked for. A road written
// whole into the first file by an older build is cut into files once, when it is read.
class MapTilesSaveData {
public:
    using Tile = std::shared_ptr<model::MapTileModel>;
    using Tiles = std::vector<Tile>;
    // Given the current road's last tiles (always reaching back to a town, and at
    // least a hundred of them when the road has as many), returns the tiles that follow.
    using Generator = std::function<Tiles(const Tiles& roadEnd)>;

    static constexpr const char* fileName = "save/mapTilesSave.xml";
    static constexpr uint32_t chunkTiles = 1000;
    // A file of a thousand tiles takes about 60 KB. The first file may still hold the
    // whole road of an older build (about 6 MB for 100,000 tiles).
    static constexpr std::uintmax_t maxChunkBytes = 4u << 20;
    static constexpr std::uintmax_t maxFileBytes = 1u << 30;

    // The file of the tiles chunk * chunkTiles on, relative to the storage folder.
    static std::string chunkFileName(uint32_t chunk);

    // Finds the road's files and reads the last one. A file that does not parse, or
    // whose rows are not its tiles in order (with a town at 1 in the first), or that is
    // larger than any road, is kept aside as "NAME.<time>.bad" and logged, and the player
    // is told once (StorageHealth); its tiles are made again the first time they are
    // needed (the last file's tiles: as the road grows again). Without any file the road
    // starts afresh.
    MapTilesSaveData();

    uint32_t size() const { return static_cast<uint32_t>(_tiles.size()); }
    // `count` tiles from `start` on, the road grown by the generator first as needed;
    // each file that got new tiles is written once.
    Tiles load(uint32_t start, uint32_t count, const Generator& generator);
    // The whole road, every file read.
    const Tiles& loadAll();

    // Writes the files that hold the given tiles (the boss tile's conversion).
    void saveTiles(const Tiles& tiles);
    // Writes every file whose tiles are in memory.
    void saveAll();
    // New game: no tiles and no files.
    void deleteSave();
    // New game after a save that could not be read: no tiles, and the road's files
    // kept aside as "NAME.<time>.bad" (the last five) rather than deleted.
    void keepAside();
    // The road's files now on disk (relative to the storage folder), first file first.
    static std::vector<std::string> fileNames();

    // The tiles read back from the XML text of a road file whose first row is tile
    // `firstIndex`; throws on a broken road.
    static Tiles parseRoad(const std::string& text, const std::string& sourceName, uint32_t firstIndex = 0);
    // The XML text of a road file holding these tiles.
    static std::string roadToXml(const Tiles& tiles);

private:
    enum class Chunk { onDisk, inMemory, remake };

    void readAtStart();
    // Reads one file, which must hold `expected` tiles when given; null when it is
    // damaged or missing (then kept aside and logged).
    std::unique_ptr<Tiles> readChunkFile(uint32_t chunk, std::uintmax_t maxBytes, std::optional<std::size_t> expected);
    void place(uint32_t chunk, const Tiles& tiles);
    void splitWholeRoad(const Tiles& road);
    void ensureRead(uint32_t begin, uint32_t end);
    void remake(uint32_t chunk);
    Tiles roadBefore(uint32_t end);
    void writeChunk(uint32_t chunk);

    Tiles _tiles;  // tiles of files not yet read are null
    std::vector<Chunk> _chunks;
    std::set<uint32_t> _damagedOnDisk;  // files copied aside when read, not yet written anew
    Generator _generator;  // the last one given to load, for making damaged files' tiles again
};

}
