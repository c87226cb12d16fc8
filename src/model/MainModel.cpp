#include "model/MainModel.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/MapTileLeveData.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/DungeonModel.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace model {

namespace {

using battle::BattleModel;
using characters::Monster;

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

void save()
{
    if (Game::saveData)
        Game::saveData->save();
}

std::shared_ptr<BattleModel> battleAgainst(const std::shared_ptr<Monster>& monster)
{
    return monster ? std::make_shared<BattleModel>(Game::player, monster) : nullptr;
}

// A uniform whole number from low to high, both included.
int wholeBetween(int low, int high)
{
    return static_cast<int>(std::floor(Helper::randomBounds(low, high)));
}

}

MainModel::MainModel() = default;
MainModel::~MainModel() = default;

// --- the walk die ---

unsigned MainModel::rollDice()
{
    Player& player = *Game::player;
    unsigned steps = static_cast<unsigned>(wholeBetween(1, 6));
    const auto& scenario = *Game::scenario;
    if (scenario.isInStage("map5"))
        steps = 5;
    else if (scenario.isInStage("map11"))
        steps = 2;
    else if (scenario.isInStage("map14"))
        steps = 4;
    if (auto ice = player.effectGet(EffectTypes::IceDice)) {
        steps = static_cast<unsigned>(std::clamp(ice->magnitude1, 1.0, 6.0));
        player.effectRemove(EffectTypes::IceDice);
    }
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
        if ((tile->isCheckpoint() && !noAction) || (noAction && shopItems.empty())) {
            createShopItems(tile->level());
            createAvaibleQuests();
        }
        if (noAction)
            isNone = true;
        else
            isNone = !_resolveTile(*result, tile);
    } catch (const std::exception& error) {
        Helper::logErrorMethod(this, "requestMapUpdate", error);
    }
    if (isNone)
        return nullptr;
    if (result->message && result->message->empty())
        result->message.reset();
    return result;
}

bool MainModel::_resolveTile(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    Player& player = *Game::player;
    if (reaperAwaits) {
        auto reaper = Monster::createMonsterByLevel("reaper", player.hero()->level + 5);
        result.battleModel = battleAgainst(reaper);
        result.message = text("Smodel_reaper");
        return true;
    }
    for (const auto& quest : std::vector(player.activeQuests)) {
        quest->updateByTile(*tile);
        if (quest->status == globals::StrConsts::questStatusSuccess)
            result.completedQuests.push_back(quest);
    }
    if (Game::scenario->isEnabled && !Game::scenario->isInStage("map11"))
        return false;
    for (const auto& challenge : std::vector(player.activeChallenges)) {
        challenge->updateByTile(*tile);
        if (challenge->status == globals::StrConsts::questStatusSuccess)
            result.completedChallenges.push_back(challenge);
    }
    player.removeCompleted();
    if (auto message = player.updateByTile(*tile))
        result.message = *message;
    _resolveKind(result, tile);
    return true;
}

void MainModel::_resolveKind(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    static const std::map<std::string, TileHandler> handlers{
        {"chest", &MainModel::_landOnChest},
        {"well", &MainModel::_landOnWell},
        {"dungeon", &MainModel::_landOnDungeon},
        {"lair", &MainModel::_landOnLair},
        {"teleportRight", &MainModel::_landOnTeleport},
        {"teleportLeft", &MainModel::_landOnTeleport},
        {"merchant", &MainModel::_landOnMerchant},
        {"random", &MainModel::_landOnRandom},
        {"daynight", &MainModel::_landOnDayNight},
        {"scroll", &MainModel::_landOnScroll},
        {"guard", &MainModel::_landOnGuard},
        {"challenge", &MainModel::_landOnChallenge},
        {"boss", &MainModel::_landOnBoss},
    };
    auto handler = handlers.find(tile->type);
    if (handler != handlers.end() && (this->*handler->second)(result, tile))
        return;
    _meetOrSave(result, tile);
}

bool MainModel::_landOnChest(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    Player& player = *Game::player;
    result.type = "chest";
    double gold = mechanics::CommonMechanics::generateChestGold(tile->level());
    if (player.getArtifactAbility("skeletonKey"))
        gold *= 2;
    player.addGold(gold);
    result.message = Utils::subtituteLocalized("Smodel_chest", Helper::formatNumber(gold));
    return false;
}

bool MainModel::_landOnWell(MapUpdateResult& result, const std::shared_ptr<MapTileModel>&)
{
    result.type = "well";
    result.message = text("Smessage_well");
    Game::player->hero()->resetHealth();
    return false;
}

bool MainModel::_landOnDungeon(MapUpdateResult&, const std::shared_ptr<MapTileModel>& tile)
{
    _startDungeon(tile);
    return true;
}

bool MainModel::_landOnLair(MapUpdateResult&, const std::shared_ptr<MapTileModel>& tile)
{
    _startLair(tile);
    return true;
}

bool MainModel::_landOnTeleport(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    _resolveTeleport(result, tile->type == "teleportRight");
    return true;
}

bool MainModel::_landOnMerchant(MapUpdateResult& result, const std::shared_ptr<MapTileModel>&)
{
    _resolveMerchant(result);
    return true;
}

bool MainModel::_landOnRandom(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    _resolveRandom(result, *tile);
    save();
    return true;
}

bool MainModel::_landOnDayNight(MapUpdateResult& result, const std::shared_ptr<MapTileModel>&)
{
    result.type = "daynight";
    save();
    return true;
}

bool MainModel::_landOnScroll(MapUpdateResult& result, const std::shared_ptr<MapTileModel>&)
{
    result.item = Game::itemComponentsManager->getRandomScrollOrPotion();
    if (result.item) {
        Game::player->inventory->addItem(result.item);
        result.message = Utils::subtituteLocalized("Smodel_scroll", result.item->fullName());
    }
    save();
    return true;
}

bool MainModel::_landOnGuard(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    result.message = text("Smodel_guardian");
    if (auto battle = battleAgainst(Monster::generateMonsterByLevel(tile->level()))) {
        battle->isGuardian = true;
        result.battleModel = battle;
    } else {
        save(); // no species for the level: nothing to fight
    }
    return true;
}

bool MainModel::_landOnChallenge(MapUpdateResult& result, const std::shared_ptr<MapTileModel>&)
{
    Player& player = *Game::player;
    if (player.activeChallenges.size() >= 4) {
        result.message = text("Smodel_no_more_challenges");
        return true;
    }
    result.type = "newchallenge";
    result.challenge = challenges::BaseChallenge::generateRandom();
    player.activeChallenges.push_back(result.challenge);
    save();
    return true;
}

bool MainModel::_landOnBoss(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    return _resolveBoss(result, *tile);
}

void MainModel::_resolveTeleport(MapUpdateResult& result, bool right)
{
    Player& player = *Game::player;
    unsigned shift = static_cast<unsigned>(wholeBetween(3, 10));
    if (right) {
        for (unsigned offset = 0; offset < shift; ++offset) {
            if (Game::mapModel->getTile(player.globalPosition + offset)->type == "boss") {
                shift = offset;
                break;
            }
        }
        result.type = "teleportRight";
        result.message = Utils::subtituteLocalized("Smodel_telepor_right", shift);
        player.globalPosition += shift;
        Game::mapTileLevelData->onMove();
    } else {
        // The road begins at tile 0: a teleport near the start stops there.
        shift = std::min(shift, player.globalPosition);
        result.type = "teleportLeft";
        result.message = Utils::subtituteLocalized("Smodel_telepor_left", shift);
        player.globalPosition -= shift;
    }
}

void MainModel::_resolveMerchant(MapUpdateResult& result)
{
    Player& player = *Game::player;
    const int heroLevel = static_cast<int>(player.hero()->level);
    const int level = wholeBetween(std::max(1, heroLevel - 5), heroLevel + 5);
    auto item = Game::itemComponentsManager->generateItemByLevel(static_cast<unsigned>(level));
    item->initTextures();
    const double value = item->fullGoldValue();
    double price = mechanics::roundHalfUp(Helper::randomBounds(value / 2, 2 * value));
    const double gold = player.gold;
    if (gold > value / 10 && gold < price)
        price = gold;
    result.item = item;
    result.itemPrice = price;
    if (gold <= value / 10) {
        result.message = text("Smodel_merchant");
        save();
        return;
    }
    result.type = "merchant";
}

void MainModel::_resolveRandom(MapUpdateResult& result, const MapTileModel& tile)
{
    Player& player = *Game::player;
    auto hero = player.hero();
    std::vector<std::string> outcomes{"gold", "item", "junk", "buff", "debuff"};
    if (hero->health < hero->actualMaxHealth())
        outcomes.push_back("heal");
    if (hero->health > 1)
        outcomes.push_back("hurt");
    const std::string outcome = *Helper::randomFromArray(outcomes);

    if (outcome == "gold") {
        const double gold = mechanics::CommonMechanics::generateChestGold(tile.level());
        player.addGold(gold);
        result.message = Utils::subtituteLocalized("Smodel_gold", Helper::formatNumber(gold));
    } else if (outcome == "item") {
        auto item = Game::itemComponentsManager->generateItemByLevel(tile.level());
        player.inventory->addItem(item);
        result.message = Utils::subtituteLocalized("Smodel_item", item->fullName());
    } else if (outcome == "junk") {
        std::vector<std::pair<std::string, unsigned>> counts; // in order of first finding
        for (const auto& item : mechanics::ExpMechanics::getItemsForMonster(player.globalPosition)) {
            player.inventory->addItem(item);
            const std::string name = item->fullName();
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
            if (it == counts.end())
                counts.emplace_back(name, 1);
            else
                ++it->second;
        }
        std::string message = text("Smodel_junk");
        for (const auto& [name, count] : counts)
            message += name + " \u00D7" + std::to_string(count) + "\n";
        result.message = message;
    } else if (outcome == "buff" || outcome == "debuff") {
        result.message = player.placeRandomBuffDebuff(outcome == "buff");
    } else if (outcome == "heal") {
        hero->resetHealth();
        result.message = text("Smodel_heal");
    } else {
        hero->substractHealth(Helper::randomBounds(1, hero->health - 1.0));
        if (hero->health == 0)
            hero->health = 1;
        result.message = text("Smodel_hurt");
    }
}

bool MainModel::_resolveBoss(MapUpdateResult& result, const MapTileModel& tile)
{
    Player& player = *Game::player;
    if (player.bossesEnabled) {
        int offset = 1;
        if (Helper::random() > 0.5)
            offset = 3;
        else if (Helper::random() > 0.7)
            offset = 2;
        const int level = std::max(1, static_cast<int>(tile.level()) + offset);
        result.battleModel = battleAgainst(Monster::createMonsterByLevel("eric", static_cast<unsigned>(level)));
        return true;
    }
    for (const auto& quest : player.activeQuests) {
        std::string species;
        if (std::dynamic_pointer_cast<quests::SecondMonumentalQuest>(quest))
            species = "reaper";
        else if (std::dynamic_pointer_cast<quests::ThirdMonumentalQuest>(quest))
            species = "wraith";
        if (!species.empty()) {
            result.battleModel = battleAgainst(Monster::createMonsterByLevel(species, tile.level() + 1));
            return true;
        }
    }
    return false;
}

void MainModel::_meetOrSave(MapUpdateResult& result, const std::shared_ptr<MapTileModel>& tile)
{
    if (tile->isCheckpoint() || tile->isChest() || tile->isWell() || tile->isBuff() || tile->isDebuff()) {
        save();
        return;
    }
    result.battleModel = battleAgainst(mechanics::CommonMechanics::generateMonster(*tile));
    if (!result.battleModel)
        save();
}

// --- rest ---

std::shared_ptr<MapUpdateResult> MainModel::restOnTile()
{
    Player& player = *Game::player;
    auto result = std::make_shared<MapUpdateResult>();
    auto tile = Game::mapModel->getTile(player.globalPosition);
    currentMapTile = tile;
    auto monster = mechanics::CommonMechanics::generateMonster(*tile);
    if (monster && !Game::scenario->isEnabled) {
        player.hero()->healByMapTile(*tile, Helper::random());
        result->battleModel = battleAgainst(monster);
        return result;
    }
    player.hero()->healByMapTile(*tile, 1);
    save();
    result->message = text("Smodel_rest");
    return result;
}

// --- lair and dungeon prompts ---

void MainModel::_startLair(const std::shared_ptr<MapTileModel>& tile)
{
    const double toll = mechanics::ExpMechanics::getGoldForMonster(tile->level() + 3);
    const unsigned monsterLevel = tile->level() + 3;
    std::weak_ptr<MainModel> self = weak_from_this();
    auto fight = [self, monsterLevel](const std::string& key) {
        auto model = self.lock();
        if (!model)
            return;
        auto battle = battleAgainst(Monster::generateMonsterByLevel(monsterLevel));
        model->dispatchEvent(EVENT_LAIR, std::make_pair(text(key), battle));
    };
    Game::askYesNo(Utils::subtituteLocalized("Smodel_lair", Helper::formatNumber(toll)),
        [self, toll, fight] {
            auto model = self.lock();
            if (!model)
                return;
            Player& player = *Game::player;
            if (player.gold > toll) {
                player.gold = static_cast<unsigned>(player.gold - toll);
                model->dispatchEvent(EVENT_UPDATE_INTERFACE);
                save();
            } else {
                fight("Smodel_lair_no_gold");
            }
        },
        [fight] { fight("Smodel_lair_charge"); });
}

void MainModel::_startDungeon(const std::shared_ptr<MapTileModel>& tile)
{
    std::weak_ptr<MainModel> self = weak_from_this();
    const uint32_t index = tile->index;
    const uint32_t level = tile->level();
    Game::askYesNo(text("Smodel_dungeon"),
        [self, index, level] {
            if (auto model = self.lock())
                model->dispatchEvent(EVENT_DUNGEON, std::make_shared<DungeonModel>(index, level));
        },
        [] { save(); });
}

// --- town stock ---

void MainModel::createShopItems(unsigned level)
{
    shopItems.clear();
    std::vector<std::pair<int, int>> tries; // level, number of tries
    const int l = static_cast<int>(level);
    if (level > 4)
        tries.emplace_back(l - 2, 3);
    if (level > 5)
        tries.emplace_back(l - 3, 3);
    tries.insert(tries.end(), {{l, 5}, {l + 1, 5}, {l + 2, 2}, {l + 3, 2}, {l + 4, 2}});
    const auto& manager = *Game::itemComponentsManager;
    for (const auto& [tryLevel, count] : tries) {
        for (int i = 0; i < count; ++i) {
            auto item = manager.generateItemByLevel(static_cast<unsigned>(tryLevel));
            if (!item)
                continue;
            const bool isKnown = std::any_of(shopItems.begin(), shopItems.end(),
                [&](const std::shared_ptr<items::Item>& other) { return other->equals(*item); });
            if (!isKnown)
                shopItems.push_back(item);
        }
    }
    for (const auto& useItem : manager.useItems)
        if (useItem->sellsInShop)
            shopItems.push_back(useItem);
}

void MainModel::createAvaibleQuests()
{
    avaibleQuests.clear();
    Player& player = *Game::player;
    auto anyMonsters = std::make_shared<quests::KillAnyMonstersQuest>();
    anyMonsters->count = 8;
    if (player.canAcceptQuest(*anyMonsters))
        avaibleQuests.push_back(anyMonsters);

    std::vector<std::string> species;
    for (const auto& monster : Monster::getMonsters(true))
        if (std::find(species.begin(), species.end(), monster->specie) == species.end())
            species.push_back(monster->specie);
    std::vector<std::string> picked;
    for (int i = 0; i < 2 && picked.size() < species.size(); ++i) {
        std::string specie;
        do
            specie = *Helper::randomFromArray(species);
        while (std::find(picked.begin(), picked.end(), specie) != picked.end());
        picked.push_back(specie);
        auto quest = std::make_shared<quests::KillSpecificMonster>();
        quest->count = 6;
        quest->monsterSpecie = specie;
        if (player.canAcceptQuest(*quest))
            avaibleQuests.push_back(quest);
    }
}

// --- battle aftermath ---

std::shared_ptr<battle::BattleResult> MainModel::onBattleDone(const std::shared_ptr<BattleModel>& battle)
{
    recentBattle = battle;
    Player& player = *Game::player;
    player.updateAfterBattle(*battle);
    auto result = std::make_shared<battle::BattleResult>();
    const Monster& monster = *battle->monster();
    const std::string monsterField = "monster=" + monster.specie;
    const std::string levelField = "monsterLevel=" + std::to_string(monster.level);
    if (battle->fledBattle) {
        result->fledBattle = true;
        result->messages.push_back(text("Smodel_fled"));
        Helper::statLog("Fled", monsterField, levelField);
    } else if (battle->isHeroWinner) {
        Helper::statLog("Won", monsterField, levelField);
        _onVictory(*battle, *result);
        return result;
    } else {
        _onDefeat(*battle, *result);
    }
    save();
    return result;
}

void MainModel::_onVictory(BattleModel& battle, battle::BattleResult& result)
{
    using mechanics::ExpMechanics;
    Player& player = *Game::player;
    const Monster& monster = *battle.monster();

    result.goldEarned = ExpMechanics::getGoldForMonster(monster.level);
    player.addGold(result.goldEarned);
    result.expEarned = ExpMechanics::getExpForMonster(monster);
    result.levelUps = ExpMechanics::addExpM(player, result.expEarned);
    result.expToLevelUp = ExpMechanics::getNextLevelExp(player) - player.experience;
    result.items = ExpMechanics::getItemsForMonster(player.globalPosition, &monster);
    for (const auto& item : result.items)
        player.inventory->addItem(item);

    if (reaperAwaits && monster.specie == "reaper") {
        player.activeQuests.push_back(std::make_shared<quests::ThirdMonumentalQuest>());
        result.messages.push_back(text("Smodel_new_monumental_2"));
        Game::mapModel->createBossMapTile();
        result.messages.push_back(text("Smodel_killed_true_reaper"));
        player.killedTrueReaper = true;
        reaperAwaits = false;
        player.skinName = "reaper";
    }
    if (monster.specie == "erick") {
        result.messages.push_back(text("Smodel_killed_erik"));
        auto prize = Game::itemComponentsManager->generateItemByLevel(monster.level, true);
        result.items.push_back(prize);
        player.inventory->addItem(prize);
    }
    for (const auto& quest : std::vector(player.activeQuests)) {
        if (quest->status != globals::StrConsts::questStatusSuccess)
            continue;
        result.completedQuests.push_back(quest);
        if (std::dynamic_pointer_cast<quests::SecondMonumentalQuest>(quest)) {
            result.messages.push_back(text("Smodel_essence_restored"));
            player.skinName = "";
            player.activeQuests.push_back(std::make_shared<quests::ThirdMonumentalQuest>());
            result.messages.push_back(text("Smodel_new_monumental_2"));
            Game::mapModel->createBossMapTile();
        } else if (std::dynamic_pointer_cast<quests::ThirdMonumentalQuest>(quest)) {
            result.messages.push_back(text("Smodel_punishers"));
            player.bossesEnabled = true;
        }
    }
    for (const auto& challenge : player.activeChallenges)
        if (!challenge->isInProgress())
            result.completedChallenges.push_back(challenge);
    player.removeCompleted();
    save();
}

void MainModel::_onDefeat(BattleModel& battle, battle::BattleResult& result)
{
    Player& player = *Game::player;
    const Monster& monster = *battle.monster();
    for (const auto& challenge : player.activeChallenges)
        if (!challenge->isInProgress())
            result.completedChallenges.push_back(challenge);
    player.removeCompleted();
    Helper::statLog("Died", "monster=" + monster.specie, "monsterLevel=" + std::to_string(monster.level));

    const bool isAwaitedReaper = reaperAwaits && monster.specie == "reaper";
    if (!isAwaitedReaper) {
        result.deathToll = mechanics::CommonMechanics::getDeathToll();
        player.gold = static_cast<unsigned>(std::max(0.0, player.gold - result.deathToll));
    } else {
        result.messages.push_back(text("Smodel_essence_stolen"));
        player.skinName = "skeleton";
        player.activeQuests.push_back(std::make_shared<quests::SecondMonumentalQuest>());
        result.messages.push_back(text("Stown_second_monumental"));
        Game::mapModel->createBossMapTile();
        reaperAwaits = false;
    }
    if (player.killedTrueReaper && player.skinName == "reaper") {
        result.messages.push_back(text("Smodel_essence_escaped"));
        player.skinName = "";
    }

    const int32_t town = Game::mapModel->findCheckPointBackwards(player.globalPosition);
    if (town == -1)
        throw engine::Error("checkPointIndex == -1");
    player.globalPosition = static_cast<uint32_t>(town);
    player.effects.clear();
    auto hero = player.hero();
    hero->health = hero->actualMaxHealth();
    requestMapUpdate(true);
}

// --- the hour ---

double MainModel::hour() const
{
    return _hour < 1 ? 1 : _hour;
}

void MainModel::setHour(double value)
{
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
    const double difference = itemB.fullGoldValue() - itemA.fullGoldValue();
    if (difference != 0 && !useA)
        return difference;
    if (itemA.name() != itemB.name())
        return itemA.name() > itemB.name() ? 1 : -1;
    if (itemA.fullName() != itemB.fullName())
        return itemA.fullName() > itemB.fullName() ? 1 : -1;
    if (itemA.id() != itemB.id())
        return itemA.id() > itemB.id() ? 1 : -1;
    return 0;
}

bool MainModel::itemSortLess(const items::InventoryItem& a, const items::InventoryItem& b)
{
    return itemSortFunction(a, b) < 0;
}

}
