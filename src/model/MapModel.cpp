#include "model/MapModel.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/Consts.h"
#include "globals/StartScenarioModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"

#include <algorithm>
#include <map>

namespace model {

const std::vector<uint32_t> MapModel::dangerPattern = {2, 1, 3, 1, 2, 3, 0, 3, 1, 3, 3, 2, 3, 3};

const std::vector<MapModel::SpecialKind> MapModel::specialKinds = {
    {-2, 20}, {-3, 10}, {-4, 15}, {-5, 41}, {-6, 13}, {-7, 18}, {-8, 8},
    {-9, 10}, {-10, 13}, {-11, 25}, {-12, 8}, {-13, 19}, {-14, 24}, {-15, 31}};

const MapModel::SpecialKind MapModel::bossKind = {-16, 20};

namespace {

// While the tutorial runs the first tiles get no special kind but towns, so every
// player walks the same first steps.
constexpr int64_t tutorialPlainTiles = 15;

// Towns: tiles 1 and 13 always, none other below 13.
constexpr int64_t firstTownsEnd = 13;

std::size_t largestLeastGap()
{
    uint32_t largest = MapModel::bossKind.leastGap;
    for (const auto& kind : MapModel::specialKinds)
        largest = std::max(largest, kind.leastGap);
    return largest;
}

std::size_t randomPatternEntry()
{
    auto entry = static_cast<std::size_t>(Helper::random() * MapModel::dangerPattern.size());
    return std::min(entry, MapModel::dangerPattern.size() - 1);
}

}

MapModel::Tiles MapModel::getTiles(uint32_t start, uint32_t count)
{
    // The store keeps the generator for making damaged files' tiles again later, so it
    // names the registry's road model, not this one, which a new start replaces.
    return Game::mapTilesSaveData->load(start, count,
        [](const Tiles& road) { return Game::mapModel->_generateTiles(road); });
}

MapModel::Tile MapModel::getTile(uint32_t index)
{
    return getTiles(index, 1).front();
}

MapModel::Tiles MapModel::_generateTiles(const Tiles& road) const
{
    // Only the last tiles of the road matter: a kind last seen further back than its
    // least gap may take any new tile, exactly as if it had never been seen. So the
    // scan stops after the largest gap, except while it still looks for a town.
    int64_t lastTown = -1;
    std::map<int32_t, int64_t> lastOfKind;
    const std::size_t window = largestLeastGap() + 1;
    for (std::size_t back = 0; back < road.size(); ++back) {
        const Tile& tile = road[road.size() - 1 - back];
        if (back >= window && lastTown != -1)
            break;
        if (tile->isCheckpoint()) {
            if (lastTown == -1)
                lastTown = tile->index;
        } else if (tile->typeIndex < 0 && back < window) {
            lastOfKind.try_emplace(tile->typeIndex, tile->index);
        }
    }
    if (!road.empty() && lastTown == -1)
        throw engine::Error("checkPointPosition == -1");

    std::vector<SpecialKind> kinds = specialKinds;
    if (Game::player->bossesEnabled)
        kinds.push_back(bossKind);
    bool tutorial = globals::StartScenarioModel::runs();
    const int64_t townGap = Consts::checkPointDistance;

    auto lastIndexOf = [&](int32_t code) {
        auto it = lastOfKind.find(code);
        return it == lastOfKind.end() ? int64_t{-1} : it->second;
    };

    int64_t first = road.empty() ? 0 : static_cast<int64_t>(road.back()->index) + 1;
    std::size_t cursor = randomPatternEntry();
    Tiles batch;
    batch.reserve(batchSize);
    for (int64_t i = first; i < first + batchSize; ++i) {
        auto code = static_cast<int32_t>(std::min(Helper::random() * 4, 3.0));
        cursor = (cursor + 1) % dangerPattern.size();
        uint32_t danger = dangerPattern[cursor];

        if (!(tutorial && i < tutorialPlainTiles)) {
            for (const SpecialKind& kind : kinds) {
                if (i - lastIndexOf(kind.code) > kind.leastGap && Helper::random() > 0.5) {
                    code = kind.code;
                    lastOfKind[kind.code] = i;
                    danger = 0;
                    cursor = randomPatternEntry();
                    break;
                }
            }
        }

        // The town rule comes last and overrides a special kind; that kind keeps this
        // index as its last one until the batch ends.
        int64_t gap = i - lastTown;
        bool town = (gap > townGap && Helper::random() > 0.2) || gap > 2 * townGap;
        if (i < firstTownsEnd)
            town = false;
        if (i == 1 || i == firstTownsEnd)
            town = true;
        if (town) {
            code = MapTileModel::checkpointCode;
            danger = 0;
            lastTown = i;
            cursor = randomPatternEntry();
        }
        batch.push_back(std::make_shared<MapTileModel>(static_cast<uint32_t>(i), code, danger));
    }
    return batch;
}

int32_t MapModel::findCheckPointOrGuardOrBoss(uint32_t start, uint32_t steps)
{
    if (steps == 0)
        return -1;
    bool bossesEnabled = Game::player->bossesEnabled;
    for (const Tile& tile : getTiles(start + 1, steps)) {
        if (tile->isCheckpoint() || tile->type == "guard" || (tile->type == "boss" && !bossesEnabled))
            return static_cast<int32_t>(tile->index);
    }
    return -1;
}

int32_t MapModel::findCheckPointBackwards(uint32_t position)
{
    // Never below tile 0: the hero near the start has fewer than 100 tiles behind him.
    uint32_t from = position > 100 ? position - 100 : 0;
    if (position == 0)
        return -1;
    Tiles tiles = getTiles(from, position - from);
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if ((*it)->isCheckpoint())
            return static_cast<int32_t>((*it)->index);
    }
    return -1;
}

void MapModel::createBossMapTile()
{
    uint32_t index = Game::player->globalPosition + 200;
    Tile tile = getTile(index);
    if (tile->isCheckpoint())
        tile = getTile(index + 1);
    tile->typeIndex = MapTileModel::bossCode;
    tile->type = "boss";
    Game::mapTilesSaveData->saveTiles({tile});
}

}
