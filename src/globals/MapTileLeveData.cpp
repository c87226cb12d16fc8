/*
 * Tracks how far along the road the hero has come and where each new level began, and works out
 * from that the level a tile belongs to. onMove and onLevelUp change the numbers and write the
 * whole file again at once; load reads it back through fromXml. Position and present level are
 * taken from Game::player, which must be set before a move, a load or a level query.
 */
#include "globals/MapTileLeveData.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/StorageHealth.h"
#include "model/Player.h"
#include "model/characters/Hero.h"

#include <charconv>
#include <cstring>

namespace globals {

namespace {

uint32_t attributeNumber(const pugi::xml_node& node, const char* name, const std::string& sourceName)
{
    const char* text = node.attribute(name).value();
    const char* end = text + std::strlen(text);
    uint32_t value = 0;
    // from_chars takes plain digits here: "12a" stops before the end, an empty text is an error
    // and 4294967296 does not fit, so each of them throws, as a missing attribute does.
    auto [last, error] = std::from_chars(text, end, value);
    if (!node.attribute(name) || error != std::errc() || last != end)
        throw engine::Error(sourceName + ": " + name + " \"" + text + "\" is not a number");
    return value;
}

std::filesystem::path filePath()
{
    return engine::io::Folders::instance().inStorage(MapTileLeveData::fileName);
}

}

void MapTileLeveData::onMove()
{
    uint32_t position = Game::player->globalPosition;
    // Steps over ground already explored change nothing and write nothing.
    if (position > exploredIndex) {
        exploredIndex = position;
        save();
    }
}

void MapTileLeveData::onLevelUp()
{
    _marks.push_back(exploredIndex + 1);
    save();
}

unsigned MapTileLeveData::getTileLevel(uint32_t index) const
{
    if (index > exploredIndex)
        return 0;
    // From the newest mark on, the hero's present level is the answer, not the number of marks.
    if (index >= _marks.back())
        return Game::player->hero()->level;
    // Several level-ups at once append equal marks: the last one not beyond wins.
    unsigned level = 1;
    // With marks 0, 11, 11, 30 and tile 12 the loop passes three marks and stops at 30, so the
    // level is 3.
    for (std::size_t n = 0; n < _marks.size() && _marks[n] <= index; ++n)
        level = static_cast<unsigned>(n + 1);
    return level;
}

std::string MapTileLeveData::toXml() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("mapTilesLevelData");
    root.append_attribute("exploredIndex") = exploredIndex;
    pugi::xml_node list = root.append_child("tiles");
    for (std::size_t n = 0; n < _marks.size(); ++n) {
        pugi::xml_node row = list.append_child("tile");
        row.append_attribute("index") = _marks[n];
        row.append_attribute("level") = static_cast<unsigned>(n);
    }
    return engine::io::xmlToString(root);
}

void MapTileLeveData::fromXml(const std::string& text, const std::string& sourceName)
{
    auto document = engine::io::parseXml(text, sourceName);
    pugi::xml_node root = document->child("mapTilesLevelData");
    if (!root)
        throw engine::Error(sourceName + ": no mapTilesLevelData element");
    uint32_t explored = attributeNumber(root, "exploredIndex", sourceName);
    std::vector<uint32_t> marks{0};
    for (pugi::xml_node row : root.child("tiles").children("tile")) {
        uint32_t index = attributeNumber(row, "index", sourceName);
        if (index != 0) // the built-in mark 0 stands for the first row
            marks.push_back(index);
    }
    // Assigned after the last row was read, so a bad row throws with both members unchanged.
    exploredIndex = explored;
    _marks = std::move(marks);
}

void MapTileLeveData::save() const
{
    try {
        engine::io::writeFileAtomic(filePath(), toXml());
    } catch (const std::exception& error) {
        // The levels stay in memory for this run.
        StorageHealth::noteWriteFailure("MapTileLeveData.save", error);
    }
}

void MapTileLeveData::load()
{
    // Stands when the file is absent or bad; a good file replaces it.
    exploredIndex = Game::player->globalPosition;
    auto path = filePath();
    if (!engine::io::fileExists(path))
        return;
    std::optional<std::string> bytes;
    try {
        bytes = engine::io::readFile(path, maxFileBytes);
        fromXml(*bytes, fileName);
    } catch (const std::exception& error) {
        // The next move overwrites the file: its bytes are kept first.
        throw engine::Error(std::string(error.what()) + "; " + engine::io::keepDamagedFile(path, bytes));
    }
}

void MapTileLeveData::deleteSave()
{
    // One mark must remain, because getTileLevel reads _marks.back().
    _marks.assign(1, 0);
    exploredIndex = 0;
    engine::io::removeFile(filePath());
}

void MapTileLeveData::keepAside()
{
    _marks.assign(1, 0);
    exploredIndex = 0;
    if (engine::io::fileExists(filePath()))
        Helper::logError("MapTileLeveData.keepAside", std::string(fileName) + " " + engine::io::keepDamagedFile(filePath(), std::nullopt), true);
}

}
