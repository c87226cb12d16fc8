/*
 * Works out what happens when the hero lands on a tile and writes it into the caller's result.
 * resolve() runs first: a waiting reaper takes the whole step, otherwise quests, challenges and
 * the tile's buff or debuff are updated before _resolveKind picks a handler by the tile's kind
 * name. A handler returns true when the landing is finished and false to go on to _meetOrSave,
 * which may add a monster battle or else saves. The lair and the dungeon only ask a question here;
 * their outcome comes later as an event of the main model. Player, road and item generator are
 * shared through Game, so handlers change the live game state at once.
 */
#include "model/TileLanding.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/MapTileLeveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/DungeonModel.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/TurnSteps.h"
#include "model/battle/BattleModel.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace model {

using characters::Monster;
using globals::ScenarioStage;
using globals::StartScenarioModel;
using turn::battleAgainst;
using turn::save;
using turn::text;
using turn::wholeBetween;

namespace {

// The messages of the tiles and the questions of the lair and the dungeon, for
// `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("TileLanding", {
    {AssetKind::TextKey, "Smessage_well"},
    {AssetKind::TextKey, "Smodel_chest"},
    {AssetKind::TextKey, "Smodel_dungeon"},
    {AssetKind::TextKey, "Smodel_gold"},
    {AssetKind::TextKey, "Smodel_guardian"},
    {AssetKind::TextKey, "Smodel_heal"},
    {AssetKind::TextKey, "Smodel_hurt"},
    {AssetKind::TextKey, "Smodel_item"},
    {AssetKind::TextKey, "Smodel_junk"},
    {AssetKind::TextKey, "Smodel_lair"},
    {AssetKind::TextKey, "Smodel_lair_charge"},
    {AssetKind::TextKey, "Smodel_lair_no_gold"},
    {AssetKind::TextKey, "Smodel_merchant"},
    {AssetKind::TextKey, "Smodel_no_more_challenges"},
    {AssetKind::TextKey, "Smodel_reaper"},
    {AssetKind::TextKey, "Smodel_scroll"},
    {AssetKind::TextKey, "Smodel_telepor_left"},
    {AssetKind::TextKey, "Smodel_telepor_right"},
});

}

// Results are written straight into the caller's object, so what was set before an error is still
// there when the caller catches it. The tile must not be null, since resolve() dereferences it
// without a check.
TileLanding::TileLanding(MainModel& model, MapUpdateResult& result, std::shared_ptr<MapTileModel> tile)
    : _model(model), _result(result), _tile(std::move(tile))
{
}

// Returns false only in the tutorial stop below; true means the landing was carried through, even
// if nothing visible came of it.
bool TileLanding::resolve()
{
    Player& player = *Game::player;
    // The reaper replaces the tile's own effect: quests, challenges and the kind handler are not
    // reached on this step. A hero of level 10 meets a reaper of level 15. The flag is read here
    // but not cleared.
    if (_model.reaperAwaits) {
        auto reaper = Monster::createMonsterByLevel("reaper", player.hero()->level + 5);
        _result.battleModel = battleAgainst(reaper);
        _result.message = text("Smodel_reaper");
        return true;
    }
    // The loop runs over a copy of the list, so a quest that changes the player's active quests
    // during its update cannot invalidate the iteration.
    for (const auto& quest : std::vector(player.activeQuests)) {
        quest->updateByTile(*_tile);
        if (quest->status == globals::StrConsts::questStatusSuccess)
            _result.completedQuests.push_back(quest);
    }
    // In the tutorial, stages other than map11 end here: quests have already seen the tile, but
    // challenges, tile effects and the kind handler are left out.
    if (StartScenarioModel::runs() && !StartScenarioModel::isIn(ScenarioStage::map11))
        return false;
    for (const auto& challenge : std::vector(player.activeChallenges)) {
        challenge->updateByTile(*_tile);
        if (challenge->status == globals::StrConsts::questStatusSuccess)
            _result.completedChallenges.push_back(challenge);
    }
    // Must follow both loops, which pick out the successes from the active lists. The result
    // shares ownership of them, so they can still be shown after the player drops them.
    player.removeCompleted();
    // Set before the kind handler runs, so a handler with a message of its own replaces this one.
    if (auto message = player.updateByTile(*_tile))
        _result.message = *message;
    _resolveKind();
    return true;
}

// Kinds without an entry, such as towns, buffs and the ordinary tiles, go straight to _meetOrSave,
// as do those whose handler returns false. A new kind that needs its own effect must be added to
// this table under the exact name held in the tile's type.
void TileLanding::_resolveKind()
{
    static const std::map<std::string, Handler> handlers{
        {"chest", &TileLanding::_landOnChest},
        {"well", &TileLanding::_landOnWell},
        {"dungeon", &TileLanding::_landOnDungeon},
        {"lair", &TileLanding::_landOnLair},
        {"teleportRight", &TileLanding::_landOnTeleport},
        {"teleportLeft", &TileLanding::_landOnTeleport},
        {"merchant", &TileLanding::_landOnMerchant},
        {"random", &TileLanding::_landOnRandom},
        {"daynight", &TileLanding::_landOnDayNight},
        {"scroll", &TileLanding::_landOnScroll},
        {"guard", &TileLanding::_landOnGuard},
        {"challenge", &TileLanding::_landOnChallenge},
        {"boss", &TileLanding::_landOnBoss},
    };
    auto handler = handlers.find(_tile->type);
    if (handler != handlers.end() && (this->*handler->second)())
        return;
    _meetOrSave();
}

bool TileLanding::_landOnChest()
{
    Player& player = *Game::player;
    _result.type = "chest";
    double gold = mechanics::CommonMechanics::generateChestGold(_tile->level());
    // Doubling comes before both the payment and the message, so they agree: a draw of 40 pays and
    // shows 80.
    if (player.getArtifactAbility("skeletonKey"))
        gold *= 2;
    player.addGold(gold);
    _result.message = Utils::subtituteLocalized("Smodel_chest", Helper::formatNumber(gold));
    // False leads to _meetOrSave, which saves for a chest and brings no monster.
    return false;
}

bool TileLanding::_landOnWell()
{
    _result.type = "well";
    _result.message = text("Smessage_well");
    Game::player->hero()->resetHealth();
    return false;
}

bool TileLanding::_landOnDungeon()
{
    _startDungeon();
    return true;
}

bool TileLanding::_landOnLair()
{
    _startLair();
    return true;
}

bool TileLanding::_landOnTeleport()
{
    Player& player = *Game::player;
    unsigned shift = static_cast<unsigned>(wholeBetween(3, 10));
    if (_tile->type == "teleportRight") {
        // A boss on the way stops the jump on its own tile, so a teleport cannot carry the hero
        // past it. With a draw of 7 and a boss 4 tiles ahead, the shift becomes 4. The landing
        // tile itself needs no check, as the hero stops there anyway. The message is built
        // afterwards and shows the shortened shift.
        for (unsigned offset = 0; offset < shift; ++offset) {
            if (Game::mapModel->getTile(player.globalPosition + offset)->type == "boss") {
                shift = offset;
                break;
            }
        }
        _result.type = "teleportRight";
        _result.message = Utils::subtituteLocalized("Smodel_telepor_right", shift);
        player.globalPosition += shift;
        Game::mapTileLevelData->onMove();
    } else {
        // The road begins at tile 0: a teleport near the start stops there.
        shift = std::min(shift, player.globalPosition);
        _result.type = "teleportLeft";
        _result.message = Utils::subtituteLocalized("Smodel_telepor_left", shift);
        player.globalPosition -= shift;
    }
    return true;
}

bool TileLanding::_landOnMerchant()
{
    Player& player = *Game::player;
    const int heroLevel = static_cast<int>(player.hero()->level);
    // The lower bound is held at 1 for heroes below level 6: a hero of level 3 is offered an item
    // from the range 1 to 8.
    const int level = wholeBetween(std::max(1, heroLevel - 5), heroLevel + 5);
    auto item = Game::itemComponentsManager->generateItemByLevel(static_cast<unsigned>(level));
    item->initTextures();
    const double value = item->fullGoldValue();
    double price = mechanics::roundHalfUp(Helper::randomBounds(value / 2, 2 * value));
    const double gold = player.gold;
    // A hero who cannot pay the full price is asked for all his gold, provided it is more than a
    // tenth of the item's value. For a value of 100 and a drawn price of 160, 60 gold lowers the
    // price to 60, while 10 gold or less gets the refusal below.
    if (gold > value / 10 && gold < price)
        price = gold;
    _result.item = item;
    _result.itemPrice = price;
    // On refusal the type stays unset, so the result is no merchant offer although the item and
    // price are filled in.
    if (gold <= value / 10) {
        _result.message = text("Smodel_merchant");
        save();
        return true;
    }
    _result.type = "merchant";
    return true;
}

bool TileLanding::_landOnRandom()
{
    _resolveRandom();
    save();
    return true;
}

bool TileLanding::_landOnDayNight()
{
    _result.type = "daynight";
    save();
    return true;
}

bool TileLanding::_landOnScroll()
{
    _result.item = Game::itemComponentsManager->getRandomScrollOrPotion();
    // The generator may give no item; the step then ends without a message but is still saved.
    if (_result.item) {
        Game::player->inventory->addItem(_result.item);
        _result.message = Utils::subtituteLocalized("Smodel_scroll", _result.item->fullName());
    }
    save();
    return true;
}

bool TileLanding::_landOnGuard()
{
    _result.message = text("Smodel_guardian");
    // battleAgainst can return null, so the guardian mark is set only on a real battle.
    if (auto battle = battleAgainst(Monster::generateMonsterByLevel(_tile->level()))) {
        battle->isGuardian = true;
        _result.battleModel = battle;
    } else {
        save(); // no species for the level: nothing to fight
    }
    return true;
}

bool TileLanding::_landOnChallenge()
{
    Player& player = *Game::player;
    if (player.activeChallenges.size() >= 4) {
        _result.message = text("Smodel_no_more_challenges");
        return true;
    }
    // The result and the player's list share one challenge object, so progress made later shows in
    // both.
    _result.type = "newchallenge";
    _result.challenge = challenges::BaseChallenge::generateRandom();
    player.activeChallenges.push_back(_result.challenge);
    save();
    return true;
}

bool TileLanding::_landOnBoss()
{
    Player& player = *Game::player;
    if (player.bossesEnabled) {
        int offset = 1;
        // The second draw happens only when the first fails. With even draws from 0 to 1 this
        // gives +3 in 50% of cases, +2 in 15% and +1 in 35%: a tile of level 10 brings a boss of
        // level 13, 12 or 11.
        if (Helper::random() > 0.5)
            offset = 3;
        else if (Helper::random() > 0.7)
            offset = 2;
        const int level = std::max(1, static_cast<int>(_tile->level()) + offset);
        _result.battleModel = battleAgainst(Monster::createMonsterByLevel("eric", static_cast<unsigned>(level)));
        return true;
    }
    // Before bosses are enabled, the first matching quest in list order decides the opponent.
    // Without one the tile returns false and is treated like an ordinary tile in _meetOrSave.
    for (const auto& quest : player.activeQuests) {
        std::string species;
        if (std::dynamic_pointer_cast<quests::SecondMonumentalQuest>(quest))
            species = "reaper";
        else if (std::dynamic_pointer_cast<quests::ThirdMonumentalQuest>(quest))
            species = "wraith";
        if (!species.empty()) {
            _result.battleModel = battleAgainst(Monster::createMonsterByLevel(species, _tile->level() + 1));
            return true;
        }
    }
    return false;
}

void TileLanding::_resolveRandom()
{
    Player& player = *Game::player;
    auto hero = player.hero();
    // Outcomes are drawn from one list, so adding an entry lowers the chance of the others. Heal
    // joins only for a wounded hero and hurt only above 1 health, so neither can be drawn without
    // effect.
    std::vector<std::string> outcomes{"gold", "item", "junk", "buff", "debuff"};
    if (hero->health < hero->actualMaxHealth())
        outcomes.push_back("heal");
    if (hero->health > 1)
        outcomes.push_back("hurt");
    const std::string outcome = *Helper::randomFromArray(outcomes);

    if (outcome == "gold") {
        const double gold = mechanics::CommonMechanics::generateChestGold(_tile->level());
        player.addGold(gold);
        _result.message = Utils::subtituteLocalized("Smodel_gold", Helper::formatNumber(gold));
    } else if (outcome == "item") {
        auto item = Game::itemComponentsManager->generateItemByLevel(_tile->level());
        player.inventory->addItem(item);
        _result.message = Utils::subtituteLocalized("Smodel_item", item->fullName());
    } else if (outcome == "junk") {
        // Items enter the inventory one by one and are grouped by full name just for the message.
        // A vector keeps the order of finding, which a map sorted by name would lose.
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
        _result.message = message;
    } else if (outcome == "buff" || outcome == "debuff") {
        _result.message = player.placeRandomBuffDebuff(outcome == "buff");
    } else if (outcome == "heal") {
        hero->resetHealth();
        _result.message = text("Smodel_heal");
    } else {
        // The loss leaves at least 1 health: from 20 health it lies between 1 and 19. The check
        // after it lifts a result of 0 back to 1, so this outcome cannot kill the hero.
        hero->substractHealth(Helper::randomBounds(1, hero->health - 1.0));
        if (hero->health == 0)
            hero->health = 1;
        _result.message = text("Smodel_hurt");
    }
}

void TileLanding::_meetOrSave()
{
    // Chests and wells come here after their handlers and must stay in this list, or a monster
    // could follow the reward.
    if (_tile->isCheckpoint() || _tile->isChest() || _tile->isWell() || _tile->isBuff() || _tile->isDebuff()) {
        save();
        return;
    }
    _result.battleModel = battleAgainst(mechanics::CommonMechanics::generateMonster(*_tile));
    // A null battle means that no monster was met, so the step ends here and is saved. When there
    // is a battle, nothing is saved at this point.
    if (!_result.battleModel)
        save();
}

void TileLanding::_startLair()
{
    const double toll = mechanics::ExpMechanics::getGoldForMonster(_tile->level() + 3);
    const unsigned monsterLevel = _tile->level() + 3;
    // The answer may come after this helper is gone, so the callbacks hold copies and a weak
    // pointer to the model instead of `this`. The model must be owned by a shared_ptr, or the
    // pointer is empty and the answer does nothing.
    std::weak_ptr<MainModel> self = _model.weak_from_this();
    auto fight = [self, monsterLevel](const std::string& key) {
        auto model = self.lock();
        if (!model)
            return;
        auto battle = battleAgainst(Monster::generateMonsterByLevel(monsterLevel));
        model->dispatchEvent(MainModel::EVENT_LAIR, std::make_pair(text(key), battle));
    };
    Game::askYesNo(Utils::subtituteLocalized("Smodel_lair", Helper::formatNumber(toll)),
        [self, toll, fight] {
            auto model = self.lock();
            if (!model)
                return;
            Player& player = *Game::player;
            // Gold must exceed the toll: with a toll of 50, a hero with 50 gold has to fight and
            // one with 51 keeps 1. The cast drops any fraction left over.
            if (player.gold > toll) {
                player.gold = static_cast<unsigned>(player.gold - toll);
                model->dispatchEvent(MainModel::EVENT_UPDATE_INTERFACE);
                save();
            } else {
                fight("Smodel_lair_no_gold");
            }
        },
        [fight] { fight("Smodel_lair_charge"); });
}

void TileLanding::_startDungeon()
{
    std::weak_ptr<MainModel> self = _model.weak_from_this();
    // Index and level are read at the landing and copied, so the dungeon matches this tile
    // whenever the answer comes. The run is created only on yes; a refusal just saves the step.
    const uint32_t index = _tile->index;
    const uint32_t level = _tile->level();
    Game::askYesNo(text("Smodel_dungeon"),
        [self, index, level] {
            if (auto model = self.lock())
                model->dispatchEvent(MainModel::EVENT_DUNGEON, std::make_shared<DungeonModel>(index, level));
        },
        [] { save(); });
}

}
