/*
 * Runs the player's turn on the map: a throw moves the hero, a map update then resolves the tile
 * he stands on, and a rest heals him there or starts a battle. Landings, town stock and battle
 * aftermath are handed to short-lived helpers that work for this model, while the current tile,
 * the last battle and the hour stay here. The player and the map come from Game and must exist
 * before a turn begins. The item order for sorted lists is also defined here.
 */
#include "model/MainModel.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/MapTileLeveData.h"
#include "globals/StartScenarioModel.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/Rounding.h"
#include "model/BattleOutcome.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/TileLanding.h"
#include "model/TownStock.h"
#include "model/TurnSteps.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"

#include <algorithm>
#include <cmath>

namespace model {

using battle::BattleModel;
using turn::battleAgainst;
using turn::save;
using turn::text;
using turn::wholeBetween;

namespace {

// The rest's message, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("MainModel", {
    {AssetKind::TextKey, "Smodel_rest"},
});

}

MainModel::MainModel() = default;
MainModel::~MainModel() = default;

// --- the walk die ---

unsigned MainModel::rollDice()
{
    Player& player = *Game::player;
    unsigned steps = static_cast<unsigned>(wholeBetween(1, 6));
    // Later sources win: a scenario throw replaces the random one, and a stored ice die replaces
    // both.
    if (const auto* stage = globals::StartScenarioModel::current(); stage && stage->walkThrow)
        steps = stage->walkThrow;
    if (auto ice = player.effectGet(EffectTypes::IceDice)) {
        steps = static_cast<unsigned>(std::clamp(ice->magnitude1, 1.0, 6.0));
        // The ice die is spent even if a stop ahead shortens the move.
        player.effectRemove(EffectTypes::IceDice);
    }
    // The stop is a tile index, not a distance, and 0 or less means none. From tile 10 with a
    // throw of 5, a stop at 13 cuts the move to 3, which is also the number returned.
    const int32_t stop = Game::mapModel->findCheckPointOrGuardOrBoss(player.globalPosition, steps);
    if (stop > 0)
        steps = static_cast<unsigned>(stop) - player.globalPosition;
    player.globalPosition += steps;
    Game::mapTileLevelData->onMove();
    return steps;
}

// --- one map step ---

std::shared_ptr<MapUpdateResult> MainModel::requestMapUpdate(bool noAction)
{
    auto result = std::make_shared<MapUpdateResult>();
    result->message = "";
    bool isNone = false;
    try {
        auto tile = Game::mapModel->getTile(Game::player->globalPosition);
        if (!tile)
            throw engine::Error("Tile is null. requestMapUpdate");
        currentMapTile = tile;
        // Arriving at a checkpoint renews the stock; a call without action fills it only when the
        // shop is empty, so repeating that call keeps the goods on offer.
        if ((tile->isCheckpoint() && !noAction) || (noAction && shopItems.empty())) {
            createShopItems(tile->level());
            createAvaibleQuests();
        }
        if (noAction)
            isNone = true;
        else
            isNone = !TileLanding(*this, *result, tile).resolve();
    } catch (const std::exception& error) {
        // An error ends here: isNone is still false, so the caller gets the result as far as it
        // was filled, not null.
        Helper::logErrorMethod(this, "requestMapUpdate", error);
    }
    if (isNone)
        return nullptr;
    if (result->message && result->message->empty())
        result->message.reset();
    return result;
}

// --- rest ---

std::shared_ptr<MapUpdateResult> MainModel::restOnTile()
{
    Player& player = *Game::player;
    auto result = std::make_shared<MapUpdateResult>();
    auto tile = Game::mapModel->getTile(player.globalPosition);
    currentMapTile = tile;
    auto monster = mechanics::CommonMechanics::generateMonster(*tile);
    // While the scenario runs, a monster that was met is dropped and the rest completes.
    if (monster && !globals::StartScenarioModel::runs()) {
        // An interrupted rest heals by a random factor in place of the full 1, and before the
        // battle is built.
        player.hero()->healByMapTile(*tile, Helper::random());
        result->battleModel = battleAgainst(monster);
        return result;
    }
    player.hero()->healByMapTile(*tile, 1);
    // Saved after the healing, so that the stored state includes it.
    save();
    result->message = text("Smodel_rest");
    return result;
}

// --- town stock ---

void MainModel::createShopItems(unsigned level)
{
    TownStock(shopItems, avaibleQuests).createShopItems(level);
}

void MainModel::createAvaibleQuests()
{
    TownStock(shopItems, avaibleQuests).createAvaibleQuests();
}

// --- battle aftermath ---

std::shared_ptr<battle::BattleResult> MainModel::onBattleDone(const std::shared_ptr<BattleModel>& battle)
{
    // Set before the aftermath, so it holds this battle even when apply throws; such an error
    // passes on to the caller.
    recentBattle = battle;
    auto result = std::make_shared<battle::BattleResult>();
    BattleOutcome(*this, *battle, *result).apply();
    return result;
}

// --- the hour ---

double MainModel::hour() const
{
    return _hour < 1 ? 1 : _hour;
}

void MainModel::setHour(double value)
{
    // The remainder is taken before rounding, so 23.6 is stored as 24, while 24 is stored as 0 and
    // read back by hour() as 1.
    _hour = mechanics::roundHalfUp(std::fmod(value, 24));
}

// --- item order ---

double MainModel::itemSortFunction(const items::InventoryItem& a, const items::InventoryItem& b)
{
    const items::Item& itemA = *a.item();
    const items::Item& itemB = *b.item();
    const bool useA = itemA.type() == "use";
    const bool useB = itemB.type() == "use";
    if (useA != useB)
        return useA ? 1 : -1; // equipment before consumables in a mixed list
    // Negative puts a first, so the dearer piece leads: 300 against 100 gives -200. Consumables
    // skip the value and go by name.
    const double difference = itemB.fullGoldValue() - itemA.fullGoldValue();
    if (difference != 0 && !useA)
        return difference;
    if (itemA.name() != itemB.name())
        return itemA.name() > itemB.name() ? 1 : -1;
    if (itemA.fullName() != itemB.fullName())
        return itemA.fullName() > itemB.fullName() ? 1 : -1;
    // The id settles entries alike in all else, so their order does not depend on where they stood
    // before sorting.
    if (itemA.id() != itemB.id())
        return itemA.id() > itemB.id() ? 1 : -1;
    return 0;
}

bool MainModel::itemSortLess(const items::InventoryItem& a, const items::InventoryItem& b)
{
    // Equal entries must give false here, as standard sorting needs a strict order.
    return itemSortFunction(a, b) < 0;
}

}
