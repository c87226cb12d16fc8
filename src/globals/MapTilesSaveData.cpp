/*
 * Keeps the road as one list of tile slots in memory and as files of a thousand tiles on disk. The
 * state in _chunks tells whether a file's slots are filled, still to be read, or to be made again.
 * Requests go through load or loadAll to ensureRead, which fills the slots from disk or through
 * remake, and growth takes batches from the generator. Slots of an unread file are null, so code
 * that looks into tiles or writes them must have their chunk in memory first. Write failures are
 * noted and leave the road in memory.
 */
#include "globals/MapTilesSaveData.h"

#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/StorageHealth.h"
#include "model/MapTileModel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <set>

namespace globals {

namespace {

constexpr const char* saveFolder = "save";
constexpr const char* chunkPrefix = "mapTilesSave.";
constexpr const char* chunkSuffix = ".xml";

// Reads a whole attribute as a number of the asked type and throws otherwise. A signed type
// accepts "-1", an unsigned one refuses it; trailing characters, an empty value and a number out
// of range are refused by both.
template <class Number>
Number attributeNumber(const pugi::xml_node& row, const char* name, const std::string& sourceName)
{
    pugi::xml_attribute attribute = row.attribute(name);
    const char* text = attribute.value();
    Number value{};
    const char* end = text + std::strlen(text);
    auto [last, error] = std::from_chars(text, end, value);
    if (!attribute || error != std::errc() || last != end)
        throw engine::Error(sourceName + ": tile " + std::string(name) + " \"" + text + "\" is not a number");
    return value;
}

// The chunk number of a road file's name other than the first ("mapTilesSave.7.xml"
// gives 7); none for any other name, the first file's and the kept-aside copies' included.
std::optional<uint32_t> chunkOfName(const std::string& name)
{
    const std::size_t prefix = std::strlen(chunkPrefix);
    const std::size_t suffix = std::strlen(chunkSuffix);
    // The name must be longer than prefix and suffix together, so at least one character is left
    // to read between them and *first below is valid.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, chunkPrefix) != 0
        || name.compare(name.size() - suffix, suffix, chunkSuffix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix;
    const char* last = name.data() + name.size() - suffix;
    uint32_t chunk = 0;
    auto [end, error] = std::from_chars(first, last, chunk);
    // A leading zero is refused because chunkFileName would write another name:
    // "mapTilesSave.07.xml" is not the file of chunk 7. The upper limit of 4294967 keeps chunk *
    // chunkTiles within 32 bits.
    if (error != std::errc() || end != last || chunk == 0 || *first == '0'
        || chunk > UINT32_MAX / MapTilesSaveData::chunkTiles)
        return std::nullopt;
    return chunk;
}

// The chunk numbers of the files beyond the first now on disk, in order.
std::vector<uint32_t> laterChunksOnDisk()
{
    std::vector<uint32_t> chunks;
    for (const std::string& name : engine::io::listFolder(engine::io::Folders::instance().inStorage(saveFolder)))
        if (auto chunk = chunkOfName(name))
            chunks.push_back(*chunk);
    std::sort(chunks.begin(), chunks.end());
    return chunks;
}

std::size_t chunkCount(std::size_t tiles)
{
    // Rounds up: 0 tiles need no file, 1000 need one and 1001 need two.
    return (tiles + MapTilesSaveData::chunkTiles - 1) / MapTilesSaveData::chunkTiles;
}

bool holdsTown(const MapTilesSaveData::Tiles& tiles, std::size_t begin, std::size_t end)
{
    // Looks into each tile until a town is found, so the range must have been read before.
    return std::any_of(tiles.begin() + begin, tiles.begin() + end,
        [](const auto& tile) { return tile->isCheckpoint(); });
}

}

std::string MapTilesSaveData::chunkFileName(uint32_t chunk)
{
    if (chunk == 0)
        return fileName;
    return std::string(saveFolder) + "/" + chunkPrefix + std::to_string(chunk) + chunkSuffix;
}

std::vector<std::string> MapTilesSaveData::fileNames()
{
    std::vector<std::string> names;
    if (engine::io::fileExists(engine::io::Folders::instance().inStorage(fileName)))
        names.push_back(fileName);
    for (uint32_t chunk : laterChunksOnDisk())
        names.push_back(chunkFileName(chunk));
    return names;
}

MapTilesSaveData::MapTilesSaveData()
{
    readAtStart();
}

// Sets the road's length and the state of each chunk without reading more than one file.
void MapTilesSaveData::readAtStart()
{
    const std::vector<uint32_t> later = laterChunksOnDisk();
    if (later.empty()) {
        // One file: a short road, or the whole road of an older build, read at once.
        if (!engine::io::fileExists(engine::io::Folders::instance().inStorage(fileName)))
            return;
        std::unique_ptr<Tiles> road = readChunkFile(0, maxFileBytes, std::nullopt);
        if (!road)
            return;
        // More than a thousand tiles in the only file means that the road has not been cut yet.
        if (road->size() > chunkTiles) {
            splitWholeRoad(*road);
            return;
        }
        _tiles.resize(road->size());
        _chunks.assign(chunkCount(road->size()), Chunk::onDisk);
        place(0, *road);
        return;
    }
    // A cut road: its length is where its last file ends. That file's tiles, when it
    // is damaged, are made again as the road grows.
    const uint32_t last = later.back();
    std::unique_ptr<Tiles> lastTiles = readChunkFile(last, maxChunkBytes, std::nullopt);
    // With last = 3 and 250 tiles in that file the road has 3250 slots in four chunks. If the file
    // is unreadable, it has 3000 slots in three chunks, and growth starts again at tile 3000.
    _tiles.resize(static_cast<std::size_t>(last) * chunkTiles + (lastTiles ? lastTiles->size() : 0));
    // The earlier chunks start as onDisk with null slots; a missing file among them is noticed
    // when ensureRead first wants it.
    _chunks.assign(chunkCount(_tiles.size()), Chunk::onDisk);
    if (lastTiles && !lastTiles->empty())
        place(last, *lastTiles);
}

std::unique_ptr<MapTilesSaveData::Tiles> MapTilesSaveData::readChunkFile(
    uint32_t chunk, std::uintmax_t maxBytes, std::optional<std::size_t> expected)
{
    const std::string name = chunkFileName(chunk);
    const auto path = engine::io::Folders::instance().inStorage(name);
    std::optional<std::string> bytes;
    try {
        if (!engine::io::fileExists(path))
            throw engine::Error(name + ": missing");
        bytes = engine::io::readFile(path, maxBytes);
        // The first row's index follows from the chunk: the file of chunk 2 must begin with tile
        // 2000.
        auto tiles = std::make_unique<Tiles>(parseRoad(*bytes, name, chunk * chunkTiles));
        // Files before the last are full. The first may hold more when an older build's
        // whole road was being cut into files when the program stopped: the later files
        // were written first, so its first tiles are the ones it must keep.
        const std::size_t least = expected.value_or(0);
        // With an expected number, a later file must hold exactly that many and the first at least
        // that many. Without one, as at start, a later file may hold from 0 to 1000.
        const std::size_t most = chunk == 0 ? SIZE_MAX : expected.value_or(chunkTiles);
        if (tiles->size() < least || tiles->size() > most)
            throw engine::Error(name + ": " + std::to_string(tiles->size()) + " tiles where "
                + (expected ? std::to_string(*expected) : "at most " + std::to_string(chunkTiles)) + " belong");
        return tiles;
    } catch (const std::exception& error) {
        // The registry may still be being made: the player is told later. The broken
        // file is kept aside first, so the tiles made in its place do not destroy it.
        std::string kept = "not kept: missing";
        if (engine::io::fileExists(path)) {
            kept = engine::io::keepDamagedFile(path, bytes);
            // Recorded only when the bytes were read and the report begins with "kept". keepAside
            // relies on this mark to delete the file instead of keeping a second copy, so it must
            // not be set when no copy exists.
            if (kept.starts_with("kept") && bytes)
                _damagedOnDisk.insert(chunk);
        }
        Helper::logError("MapTilesSaveData.readXml", error.what() + ("; " + kept), true);
        StorageHealth::noteDamagedRoad();
        return nullptr;
    }
}

// Fills slots that exist already: _tiles and _chunks must have been sized for this chunk by the
// caller.
void MapTilesSaveData::place(uint32_t chunk, const Tiles& tiles)
{
    std::copy(tiles.begin(), tiles.end(), _tiles.begin() + static_cast<std::ptrdiff_t>(chunk) * chunkTiles);
    _chunks[chunk] = Chunk::inMemory;
}

void MapTilesSaveData::splitWholeRoad(const Tiles& road)
{
    _tiles = road;
    _chunks.assign(chunkCount(road.size()), Chunk::inMemory);
    // The first file last: until it is rewritten it still holds the whole road, and a
    // start after a stop midway cuts it again.
    for (uint32_t chunk = 1; chunk < _chunks.size(); ++chunk)
        writeChunk(chunk);
    writeChunk(0);
}

MapTilesSaveData::Tiles MapTilesSaveData::parseRoad(const std::string& text, const std::string& sourceName,
    uint32_t firstIndex)
{
    auto document = engine::io::parseXml(text, sourceName);
    pugi::xml_node root = document->child("mapTilesSaveData");
    if (!root)
        throw engine::Error(sourceName + ": no mapTilesSaveData element");
    Tiles tiles;
    for (pugi::xml_node row : root.child("tiles").children("tile")) {
        auto index = attributeNumber<uint32_t>(row, "index", sourceName);
        auto typeIndex = attributeNumber<int32_t>(row, "typeIndex", sourceName);
        auto dangerLevel = attributeNumber<uint32_t>(row, "dangerLevel", sourceName);
        // Rows must be in order without gaps or repeats. In a file that begins at 2000 the third
        // row must be tile 2002, since two tiles have been collected before it.
        if (static_cast<uint64_t>(index) != firstIndex + tiles.size())
            throw engine::Error(sourceName + ": tile " + std::to_string(index) + " stands at place "
                + std::to_string(tiles.size()));
        tiles.push_back(std::make_shared<model::MapTileModel>(index, typeIndex, dangerLevel));
    }
    // Every road this game makes has its first town at tile 1; without it the next
    // batch could not be made.
    if (firstIndex == 0 && !tiles.empty() && (tiles.size() < 2 || !tiles[1]->isCheckpoint()))
        throw engine::Error(sourceName + ": tile 1 is not a town");
    return tiles;
}

std::string MapTilesSaveData::roadToXml(const Tiles& tiles)
{
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("mapTilesSaveData").append_child("tiles");
    // Each tile is looked into, so the list must hold no null slot.
    for (const Tile& tile : tiles) {
        pugi::xml_node row = list.append_child("tile");
        row.append_attribute("index") = tile->index;
        row.append_attribute("typeIndex") = tile->typeIndex;
        row.append_attribute("dangerLevel") = tile->dangerLevel;
    }
    return engine::io::xmlToString(document.document_element());
}

MapTilesSaveData::Tiles MapTilesSaveData::load(uint32_t start, uint32_t count, const Generator& generator)
{
    // Kept because a later loadAll may come upon a damaged file and has no generator of its own to
    // give to remake.
    _generator = generator;
    const uint32_t oldSize = size();
    // Signed 64-bit arithmetic lets the result go below zero when the road is already long enough.
    // With 1990 tiles, load(1995, 10) gives 2005 - 1990 = 15, so at least 15 tiles are added.
    int64_t shortfall = static_cast<int64_t>(start) + count - static_cast<int64_t>(oldSize);
    while (shortfall > 0) {
        Tiles batch = generator(roadBefore(size()));
        // An empty batch would leave the shortfall as it is and the loop would not end.
        if (batch.empty())
            throw engine::Error("MapTilesSaveData.load: the generator made no tiles");
        _tiles.insert(_tiles.end(), batch.begin(), batch.end());
        // New chunks count as in memory at once. A partly filled last chunk is in memory too,
        // because roadBefore has read the tiles at the road's end.
        _chunks.resize(chunkCount(_tiles.size()), Chunk::inMemory);
        shortfall -= static_cast<int64_t>(batch.size());
    }
    // Written once after all batches, from the chunk in which growth began. Growing from 1990 to
    // 2010 tiles writes chunks 1 and 2 and leaves chunk 0 alone.
    if (size() > oldSize)
        for (uint32_t chunk = oldSize / chunkTiles; chunk < _chunks.size(); ++chunk)
            writeChunk(chunk);
    // Growth reads only the end of the road, so an older stretch may still be null here.
    ensureRead(start, start + count);
    auto first = _tiles.begin() + start;
    return Tiles(first, first + count);
}

const MapTilesSaveData::Tiles& MapTilesSaveData::loadAll()
{
    ensureRead(0, size());
    return _tiles;
}

// Makes the slots from begin up to, but not including, end usable. Chunks in memory are passed
// over, so repeated calls for the same stretch cost no file access.
void MapTilesSaveData::ensureRead(uint32_t begin, uint32_t end)
{
    end = std::min(end, size());
    // Also keeps end - 1 below from wrapping round when the road is empty.
    if (begin >= end)
        return;
    // The last chunk is that of tile end - 1: the range 1900 to 2000 touches chunk 1 and not chunk
    // 2.
    for (uint32_t chunk = begin / chunkTiles; chunk <= (end - 1) / chunkTiles; ++chunk) {
        if (_chunks[chunk] == Chunk::onDisk) {
            // A full thousand except at the road's end: with 2350 tiles, chunk 2 must hold 350.
            const std::size_t expected = std::min<std::size_t>(chunkTiles, _tiles.size() - chunk * chunkTiles);
            std::unique_ptr<Tiles> tiles = readChunkFile(chunk, chunk == 0 ? maxFileBytes : maxChunkBytes, expected);
            if (tiles) {
                // Possible for the first file alone, since readChunkFile refuses surplus tiles in
                // the others. The surplus is dropped and the file written again at its proper
                // length.
                const bool cutShort = tiles->size() > expected;
                tiles->resize(expected);
                place(chunk, *tiles);
                if (cutShort)
                    writeChunk(chunk);
            } else {
                // The state is set before remake runs. If remake throws, the next request goes
                // straight to making the tiles again and does not read the file a second time.
                _chunks[chunk] = Chunk::remake;
            }
        }
        if (_chunks[chunk] == Chunk::remake)
            remake(chunk);
    }
}

// Fills one chunk from the generator, continuing the road before it, and writes its file. The
// length of the road does not change.
void MapTilesSaveData::remake(uint32_t chunk)
{
    if (!_generator)
        throw engine::Error(
            "MapTilesSaveData: " + chunkFileName(chunk) + " is to be made again before any tile was asked for");
    const uint32_t first = chunk * chunkTiles;
    const std::size_t wanted = std::min<std::size_t>(chunkTiles, _tiles.size() - first);
    // May read or remake earlier chunks in turn. Each such step goes towards tile 0, so it ends;
    // for chunk 0 the generator is given an empty road.
    Tiles road = roadBefore(first);
    Tiles made;
    while (made.size() < wanted) {
        Tiles batch = _generator(road);
        if (batch.empty())
            throw engine::Error("MapTilesSaveData.load: the generator made no tiles");
        // The batch joins the context as well, so the next one continues from it.
        road.insert(road.end(), batch.begin(), batch.end());
        made.insert(made.end(), batch.begin(), batch.end());
    }
    // Batches need not end at the chunk's edge. If each had 30 tiles, 34 of them would give 1020
    // for a wanted 1000, and the last 20 are dropped because those places are not this chunk's.
    made.resize(wanted);
    place(chunk, made);
    Helper::logError("MapTilesSaveData.readXml",
        "tiles " + std::to_string(first) + " to " + std::to_string(first + wanted - 1) + " made again", true);
    writeChunk(chunk);
}

MapTilesSaveData::Tiles MapTilesSaveData::roadBefore(uint32_t end)
{
    // A batch looks back at most a few dozen tiles, and to the last town.
    constexpr uint32_t step = 100;
    uint32_t begin = end > step ? end - step : 0;
    // Widens the stretch by a hundred tiles until it holds a town or reaches tile 0. For end =
    // 2350 it tries from 2250, then 2150, and so on; tiles must be read before holdsTown looks
    // into them.
    for (;;) {
        ensureRead(begin, end);
        if (begin == 0 || holdsTown(_tiles, begin, end))
            break;
        begin = begin > step ? begin - step : 0;
    }
    // A new list of the same tile objects: the generator sees the shared tiles, not copies of
    // them.
    return Tiles(_tiles.begin() + begin, _tiles.begin() + end);
}

// Writes one chunk from memory, shorter than a thousand tiles at the road's end. Callers must pass
// a chunk that is in memory, or roadToXml would meet null tiles.
void MapTilesSaveData::writeChunk(uint32_t chunk)
{
    const std::size_t first = static_cast<std::size_t>(chunk) * chunkTiles;
    const std::size_t end = std::min(first + chunkTiles, _tiles.size());
    try {
        engine::io::writeFileAtomic(engine::io::Folders::instance().inStorage(chunkFileName(chunk)),
            roadToXml(Tiles(_tiles.begin() + first, _tiles.begin() + end)));
        // Cleared after the write has succeeded; after a failed write the mark stays with the file
        // it describes.
        _damagedOnDisk.erase(chunk);
    } catch (const std::exception& error) {
        // The road stays in memory for this run.
        StorageHealth::noteWriteFailure("MapTilesSaveData.saveAll", error);
    }
}

void MapTilesSaveData::saveTiles(const Tiles& tiles)
{
    // A set, so several tiles of one chunk cause a single write.
    std::set<uint32_t> chunks;
    for (const Tile& tile : tiles)
        chunks.insert(tile->index / chunkTiles);
    // A chunk that is not in memory has nothing to write and is skipped.
    for (uint32_t chunk : chunks)
        if (chunk < _chunks.size() && _chunks[chunk] == Chunk::inMemory)
            writeChunk(chunk);
}

void MapTilesSaveData::saveAll()
{
    for (uint32_t chunk = 0; chunk < _chunks.size(); ++chunk)
        if (_chunks[chunk] == Chunk::inMemory)
            writeChunk(chunk);
}

void MapTilesSaveData::deleteSave()
{
    _tiles.clear();
    _chunks.clear();
    // The names come from the folder, not from _chunks, so files past the known end of the road
    // are removed too.
    for (const std::string& name : fileNames())
        engine::io::removeFile(engine::io::Folders::instance().inStorage(name));
    _damagedOnDisk.clear();
}

void MapTilesSaveData::keepAside()
{
    std::vector<uint32_t> chunks = laterChunksOnDisk();
    // laterChunksOnDisk leaves out the first file, so chunk 0 is added by hand; the check below
    // skips it when it is absent.
    chunks.insert(chunks.begin(), 0);
    for (uint32_t chunk : chunks) {
        const std::string name = chunkFileName(chunk);
        const auto path = engine::io::Folders::instance().inStorage(name);
        if (!engine::io::fileExists(path))
            continue;
        // A damaged file was copied aside when it was read: once is enough.
        if (_damagedOnDisk.contains(chunk)) {
            engine::io::removeFile(path);
            continue;
        }
        // The road may still serve whoever mends the save it belongs to.
        Helper::logError(
            "MapTilesSaveData.keepAside", name + " " + engine::io::keepDamagedFile(path, std::nullopt), true);
    }
    _tiles.clear();
    _chunks.clear();
    // The files have been dealt with and the marks must not carry over to the next road's files.
    _damagedOnDisk.clear();
}

}
