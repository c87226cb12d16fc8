#include "globals/MapTilesSaveData.h"

#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/StorageHealth.h"
#include "model/MapTileModel.h"

#include <charconv>
#include <cstring>

namespace globals {

namespace {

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

}

MapTilesSaveData::MapTilesSaveData()
{
    readFile();
}

void MapTilesSaveData::readFile()
{
    auto path = engine::io::Folders::instance().inStorage(fileName);
    if (!engine::io::fileExists(path))
        return;
    std::optional<std::string> bytes;
    try {
        bytes = engine::io::readFile(path, maxFileBytes);
        _tiles = parseRoad(*bytes, fileName);
    } catch (const std::exception& error) {
        // The registry is still being made: the player is told later. The road starts
        // afresh, and the broken file is kept aside first, so the first batch of the
        // fresh road does not destroy it.
        _tiles.clear();
        const std::string kept = engine::io::keepDamagedFile(path, bytes);
        _isDamagedFileKept = kept.starts_with("kept");
        Helper::logError("MapTilesSaveData.readXml", error.what() + ("; " + kept), true);
        StorageHealth::noteDamagedRoad();
    }
}

MapTilesSaveData::Tiles MapTilesSaveData::parseRoad(const std::string& text, const std::string& sourceName)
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
        if (index != tiles.size())
            throw engine::Error(sourceName + ": tile " + std::to_string(index) + " stands at place "
                + std::to_string(tiles.size()));
        tiles.push_back(std::make_shared<model::MapTileModel>(index, typeIndex, dangerLevel));
    }
    // Every road this game makes has its first town at tile 1; without it the next
    // batch could not be made.
    if (!tiles.empty() && (tiles.size() < 2 || !tiles[1]->isCheckpoint()))
        throw engine::Error(sourceName + ": tile 1 is not a town");
    return tiles;
}

std::string MapTilesSaveData::roadToXml(const Tiles& tiles)
{
    pugi::xml_document document;
    pugi::xml_node list = document.append_child("mapTilesSaveData").append_child("tiles");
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
    int64_t shortfall = static_cast<int64_t>(start) + count - static_cast<int64_t>(_tiles.size());
    bool grown = false;
    while (shortfall > 0) {
        Tiles batch = generator(_tiles);
        if (batch.empty())
            throw engine::Error("MapTilesSaveData.load: the generator made no tiles");
        _tiles.insert(_tiles.end(), batch.begin(), batch.end());
        shortfall -= static_cast<int64_t>(batch.size());
        grown = true;
    }
    if (grown)
        saveAll();
    auto first = _tiles.begin() + start;
    return Tiles(first, first + count);
}

void MapTilesSaveData::saveTiles(const Tiles&)
{
    saveAll();
}

void MapTilesSaveData::saveAll()
{
    try {
        engine::io::writeFileAtomic(engine::io::Folders::instance().inStorage(fileName), roadToXml(_tiles));
    } catch (const std::exception& error) {
        // The road stays in memory for this run.
        StorageHealth::noteWriteFailure("MapTilesSaveData.saveAll", error);
    }
}

const std::vector<std::string>& MapTilesSaveData::fileNames()
{
    static const std::vector<std::string> names{fileName};
    return names;
}

void MapTilesSaveData::deleteSave()
{
    _tiles.clear();
    for (const std::string& name : fileNames())
        engine::io::removeFile(engine::io::Folders::instance().inStorage(name));
}

void MapTilesSaveData::keepAside()
{
    _tiles.clear();
    for (const std::string& name : fileNames()) {
        const auto path = engine::io::Folders::instance().inStorage(name);
        if (!engine::io::fileExists(path))
            continue;
        // A damaged road was copied aside when it was read: once is enough.
        if (_isDamagedFileKept) {
            engine::io::removeFile(path);
            continue;
        }
        // The road may still serve whoever mends the save it belongs to.
        Helper::logError("MapTilesSaveData.keepAside", name + " " + engine::io::keepDamagedFile(path, std::nullopt), true);
    }
}

}
