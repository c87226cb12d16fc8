#pragma once
// The teleport over a stored road of our own: towns at the given tiles, every tile up to
// the last visited town explored, the hero standing where the test puts him.
#include "QuestScreensFixture.h"

#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "objects/teleport/MapTile.h"
#include "objects/teleport/TeleportScroll.h"
#include "screens/TeleportScreen.h"

#include <algorithm>
#include <vector>

class TeleportFixture : public QuestScreensFixture {
protected:
    // A road of `length` tiles with towns at `towns`; the first `visited` of them explored.
    void makeRoad(const std::vector<uint32_t>& towns, std::size_t visited, uint32_t length = 0)
    {
        if (length == 0)
            length = towns.back() + 12;
        Game::mapTilesSaveData->load(0, length, [&](const globals::MapTilesSaveData::Tiles& road) {
            globals::MapTilesSaveData::Tiles tiles;
            for (uint32_t i = uint32_t(road.size()); i < length; ++i) {
                const bool town = std::find(towns.begin(), towns.end(), i) != towns.end();
                tiles.push_back(std::make_shared<model::MapTileModel>(i, town ? model::MapTileModel::checkpointCode : 0, 0));
            }
            return tiles;
        });
        Game::mapTileLevelData->exploredIndex = towns[visited - 1];
    }
    // Towns at 1, 11, 21 ... as many as asked, all visited.
    void makeRoadOf(std::size_t count)
    {
        std::vector<uint32_t> towns;
        for (std::size_t i = 0; i < count; ++i)
            towns.push_back(uint32_t(1 + 10 * i));
        makeRoad(towns, count);
    }
    std::shared_ptr<TeleportScreen> showTeleport(uint32_t heroAt, unsigned gold = 30)
    {
        Game::player->globalPosition = heroAt;
        Game::player->gold = gold;
        return show<TeleportScreen>();
    }
    static std::shared_ptr<objects::teleport::MapTile> townButton(const TeleportScroll& strip, uint32_t index)
    {
        for (const auto& tile : strip.tiles())
            if (tile->index() == index)
                return tile;
        return nullptr;
    }
    static uint32_t selectedIndex(const TeleportScroll& strip)
    {
        return strip.selectedTile ? strip.selectedTile->index() : 0;
    }
};
