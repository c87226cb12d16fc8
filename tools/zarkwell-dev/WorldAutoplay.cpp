/*
 * Plays the game by itself for a number of turns: it walks, fights, rests, trades and runs
 * dungeons, calling the model directly and standing in for the screens. Each turn ends in _handle,
 * which acts on the map's result and then empties _pending, where questions and lair or dungeon
 * events wait until the model call that raised them has returned. Every so many turns the run
 * saves, starts the game again from its storage folder and compares a text snapshot from before
 * and after. The game draws from engine::Random and the player's decisions from _choices, both
 * seeded from the options. _start has to come first, because everything else works on the Game
 * registry it fills.
 */
#include "WorldAutoplay.h"

#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Random.h"
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "mechanics/CommonMechanics.h"
#include "model/DungeonModel.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "mechanics/ExpMechanics.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/quests/BaseQuest.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <sstream>

namespace dev {

namespace {

using model::battle::BattleModel;

// Looked up on each call because _start rebuilds the registry; do not keep the reference across a
// _reload.
model::Player& player()
{
    return *Game::player;
}

model::MainModel& mainModel()
{
    return *Game::mainModel;
}

// The first stack of a healing potion, or none.
std::shared_ptr<model::items::InventoryItem> healingStack()
{
    // Takes the first match in bag order, not the strongest potion. Entries without a use item or
    // with a count of zero are passed over.
    for (const auto& entry : player().inventory->useItems)
        if (auto use = entry->useItem(); use && use->effectType == "restoreHealth" && entry->count() > 0)
            return entry;
    return nullptr;
}

// The cast keeps the fraction: 30 health of 80 gives 0.375.
double healthShare()
{
    auto hero = player().hero();
    return static_cast<double>(hero->health) / hero->actualMaxHealth();
}

// Where two strings first differ, with a little context.
std::string firstDifference(const std::string& a, const std::string& b)
{
    // Stops at the end of the shorter string, so a text that merely continues the other differs at
    // that point. A difference at 100 prints from 40 on, up to 160 characters; the start never
    // passes either end, so substr cannot throw.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "before: ..." + a.substr(from, 160) + "\nafter:  ..." + b.substr(from, 160);
}

}

// Reads the seed from _options, as the parameter has been moved from; this needs _options declared
// ahead of _choices in the class. Seed 3 gives _choices 23774, so it does not start from the same
// seed as the game's own random.
WorldAutoplay::WorldAutoplay(Options options) : _options(std::move(options)), _choices(_options.seed * 7919 + 17) {}

WorldAutoplay::~WorldAutoplay() = default;

// --- the run ---

WorldAutoplay::Tally WorldAutoplay::run()
{
    // Installed once, before the first start; _reload does not seed again, so the game does not
    // repeat its draws after each restart.
    engine::Random::install(std::make_unique<engine::SeededRandom>(_options.seed));
    _start();
    while (_tally.turns < _options.turns) {
        _turn();
        ++_tally.turns;
        // With reloadEvery at 50 the restart comes after turns 50, 100 and so on. Zero switches it
        // off and must be tested first, or the remainder would divide by zero.
        if (_options.reloadEvery > 0 && _tally.turns % _options.reloadEvery == 0)
            _reload();
    }
    return _tally;
}

// A start of the program over the storage folder: the registry, its constructor (which
// reads the save), the hooks the display side would install, and the map screen's
// restock when it is shown.
void WorldAutoplay::_start()
{
    // The listeners are dropped before Game::reset replaces the model they were registered on.
    _onLair.reset();
    _onDungeon.reset();
    Game::reset(_options.appDir, _options.storageDir);
    TcpLogger::setCapture([](const std::string&) {}); // nothing goes on the wire
    Game::startUp();
    Game::hooks.askYesNo = [this](const std::string&, std::function<void()> onYes, std::function<void()> onNo) {
        // The popup answers after the step that asked has returned.
        const bool yes = _chance(0.7);
        // The answer is drawn when the question is asked, but its callback runs later from
        // _handlePending, which also copes with an empty one.
        _pending.push_back(yes ? std::move(onYes) : std::move(onNo));
    };
    if (Game::scenario->isEnabled)
        Game::scenario->abort();
    // any_cast wants exactly the type the event was sent with and throws otherwise, so a change to
    // the event's data must be repeated here. The queued callback holds the battle alive until it
    // is fought.
    _onLair = mainModel().addEventListener(model::MainModel::EVENT_LAIR, [this](const std::any& data) {
        auto lair = std::any_cast<std::pair<std::string, std::shared_ptr<BattleModel>>>(data);
        _pending.push_back([this, battle = lair.second] { _fight(battle); });
    });
    _onDungeon = mainModel().addEventListener(model::MainModel::EVENT_DUNGEON, [this](const std::any& data) {
        auto run = std::any_cast<std::shared_ptr<model::DungeonModel>>(data);
        _pending.push_back([this, run] { _runDungeon(run); });
    });
    mainModel().requestMapUpdate(true);
}

void WorldAutoplay::_turn()
{
    // Either way out of a turn goes through _handle, so no callback from the old model is left in
    // _pending when _reload follows.
    auto tile = mainModel().currentMapTile;
    if (tile && tile->isCheckpoint())
        _visitTown();
    // The potion comes before the question of rest, which measures health again, so a good potion
    // can save the hero the sleep.
    if (healthShare() < 0.4)
        _useMapPotion();
    // A tired hero sleeps where an ambush is unlikely; towns heal through the healer.
    if (healthShare() < 0.6 && tile && !tile->isCheckpoint() && tile->dangerLevel <= 1 && _chance(0.9)) {
        _advanceHour(4);
        _handle(mainModel().restOnTile());
        return;
    }
    _walk();
}

void WorldAutoplay::_walk()
{
    const unsigned steps = mainModel().rollDice();
    // The clock moves before the map update, so the tile is judged at the hour of arrival: six
    // steps add 1.08 hours.
    _advanceHour(0.18 * steps); // about a second of walking per tile
    _handle(mainModel().requestMapUpdate());
}

void WorldAutoplay::_handle(const std::shared_ptr<model::MapUpdateResult>& result, int depth)
{
    // Without a result there is still the queue to empty, as a step may have raised an event or a
    // question instead. A battle takes precedence over the result's type.
    if (result) {
        if (result->battleModel) {
            _fight(result->battleModel);
        } else if (result->type == "teleportRight" || result->type == "teleportLeft") {
            // The hero lands on another tile, which has its own update. The depth limit allows
            // three further updates, so teleports leading to each other cannot recurse without
            // end.
            _advanceHour(6);
            if (depth < 3)
                _handle(mainModel().requestMapUpdate(), depth + 1);
        } else if (result->type == "merchant") {
            // The chance is drawn only when the hero can pay; swapping the two tests would shift
            // all later choices of a seed.
            if (player().gold >= result->itemPrice && _chance(0.5))
                player().buyItem(result->item, result->itemPrice);
            _save(); // after either answer
            _equipBest();
        } else if (result->type == "daynight") {
            _advanceHour(6);
        }
    }
    _handlePending();
}

void WorldAutoplay::_handlePending()
{
    // Each callback is taken off the queue before it runs, because it may add more; those are run
    // in the same loop, in order.
    while (!_pending.empty()) {
        auto next = std::move(_pending.front());
        _pending.pop_front();
        if (next)
            next();
    }
}

// --- battles ---

// Exchanges until the battle is done; false when it could not end (a guard).
bool WorldAutoplay::_fightOnly(BattleModel& battle)
{
    auto hero = battle.hero();
    const bool mayFlee = !battle.isGuardian && !battle.isDungeon && !battle.monster()->isBoss;
    // Using a potion counts as an action too, so the limit holds for every path through the loop.
    for (int action = 0; action < 2000 && !battle.isDone(); ++action) {
        // Below 0.3 a potion is tried first. Without one, a hero below 0.25 flees seven times in
        // ten where fleeing is allowed, and otherwise strikes.
        const double share = static_cast<double>(hero->health) / hero->actualMaxHealth();
        if (share < 0.3 && battle.canUseItem()) {
            if (auto stack = healingStack()) {
                battle.useItem(stack->useItem());
                continue;
            }
        }
        if (mayFlee && share < 0.25 && _chance(0.7))
            battle.makeHeroMove(*hero->escapeAction());
        else
            battle.makeHeroMove(*hero->meleeAction());
    }
    return battle.isDone();
}

void WorldAutoplay::_fight(const std::shared_ptr<BattleModel>& battle)
{
    if (!battle)
        return;
    ++_tally.battles;
    if (!_fightOnly(*battle))
        ++_tally.errors;
    // Goes by the winner flag alone, so a battle that hit the action limit without a win counts
    // here as well as among the errors.
    if (!battle->isHeroWinner)
        ++_tally.deaths;
    try {
        mainModel().onBattleDone(battle);
    } catch (const std::exception& error) {
        // No town behind the hero: the battle screen reports it and the game goes on.
        ++_tally.errors;
        player().hero()->resetHealth();
    }
    _equipBest();
}

// The dungeon screen's part: each won battle is told to the quests and challenges, the
// next one is fought (or the run left), and the reward is paid at the end.
void WorldAutoplay::_runDungeon(const std::shared_ptr<model::DungeonModel>& run)
{
    ++_tally.dungeons;
    mainModel().dungeonModel = run;
    model::Player& p = player();
    while (true) {
        // Empty on the first pass. Later it is the battle just won, since a battle without a win
        // leaves the method below.
        if (auto won = run->currentBattleModel) {
            // Walks a copy, so that a change to the active quests during an update cannot break
            // the loop.
            for (const auto& quest : std::vector(p.activeQuests))
                quest->updateByEncounter(*won);
            p.updateChallenges(*won);
        }
        auto battle = run->getBattleModel();
        if (!battle)
            break;
        // Past the first monsters the hero leaves below half health, or one time in five when
        // healthier. The battle already fetched is then dropped unfought.
        if (run->monsterIndex > 1 && (healthShare() < 0.5 || !_chance(0.8))) {
            _save(); // left early: no reward
            return;
        }
        ++_tally.battles;
        _fightOnly(*battle);
        if (!battle->isHeroWinner) {
            ++_tally.deaths;
            try {
                // In a dungeon onBattleDone is called for a lost battle only; wins are reported at
                // the top of the loop.
                mainModel().onBattleDone(battle);
            } catch (const std::exception&) {
                ++_tally.errors;
                p.hero()->resetHealth();
            }
            return;
        }
    }
    // Reached when the run has no further battle. Gold, experience and items are all added before
    // the one save.
    p.addGold(run->rewardGold);
    mechanics::ExpMechanics::addExpM(p, run->rewardExp);
    for (const auto& item : run->rewardItems)
        p.inventory->addItem(item);
    p.removeCompleted();
    _save();
    _equipBest();
}

// --- town and inventory ---

void WorldAutoplay::_visitTown()
{
    model::Player& p = player();
    auto hero = p.hero();
    const double healPrice = mechanics::CommonMechanics::getHealGold();
    // The gold test also keeps the unsigned subtraction from wrapping. The cast drops a fraction
    // of the price.
    if (hero->health < hero->actualMaxHealth() && p.gold >= healPrice) {
        p.gold -= static_cast<unsigned>(healPrice);
        hero->resetHealth();
        p.clearDebuffs();
        _save();
    }
    // Sold first, so that the proceeds can be spent on the stock below.
    _sellSurplus();
    auto& stock = mainModel().shopItems;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        auto item = stock[i];
        // The cast is unchecked and relies on the type test before it.
        const bool isPotion = item->type() == "use"
            && std::static_pointer_cast<model::items::UseItem>(item)->effectType == "restoreHealth";
        // At a price of 20 a potion needs more than 80 gold, other pieces more than 40 and a three
        // in ten chance. The gold is read afresh for each piece.
        const bool wanted = isPotion ? p.gold > item->buyValue() * 4 : p.gold > item->buyValue() * 2 && _chance(0.3);
        if (!wanted || p.buyItem(item))
            continue;
        if (!isPotion) {
            // A sold piece leaves the stock and the next one slides into its index, so i steps
            // back. At i = 0 it wraps and the loop's increment brings it to 0 again. Potions stay
            // in stock.
            stock.erase(stock.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
        _save();
    }
    _equipBest();
    auto& offers = mainModel().avaibleQuests;
    if (!offers.empty() && _chance(0.5)) {
        auto quest = offers[static_cast<std::size_t>(_choices() % offers.size())];
        if (p.canAcceptQuest(*quest)) {
            p.acceptQuest(quest);
            _save();
        }
    }
    // A copy again, because removeQuest changes the list being walked. A quest accepted just above
    // can be dropped here too.
    for (const auto& quest : std::vector(p.activeQuests)) {
        if (quest->isCancellable() && _chance(0.05)) {
            p.removeQuest(quest);
            _save();
        }
    }
}

void WorldAutoplay::_useMapPotion()
{
    if (auto stack = healingStack()) {
        // A true return means the potion was not used, and then there is nothing to save; buyItem
        // above is read the same way.
        if (!player().useItem(*stack))
            _save(); // the inventory saves when it is left
    }
}

void WorldAutoplay::_equipBest()
{
    model::InventoryModel& inventory = *player().inventory;
    for (const auto* list : {&inventory.weaponItems, &inventory.shieldItems, &inventory.armorItems}) {
        std::shared_ptr<model::items::InventoryItem> best;
        // Judged by full gold value; on a tie the earlier entry stays, so equal pieces do not
        // change places.
        for (const auto& entry : *list)
            if (!best || entry->item()->fullGoldValue() > best->item()->fullGoldValue())
                best = entry;
        if (best && !best->isEquipped())
            inventory.equipItem(best->item());
    }
}

// Keeps the bags light: the two best spare pieces of each kind, no junk.
void WorldAutoplay::_sellSurplus()
{
    model::Player& p = player();
    model::InventoryModel& inventory = *p.inventory;
    for (const char* type : {"weapon", "shield", "armor"}) {
        auto spare = inventory.getListByItemType(type); // the unequipped ones
        std::sort(spare.begin(), spare.end(),
            [](const auto& a, const auto& b) { return model::MainModel::itemSortLess(*a, *b); });
        // The sorted list keeps indexes 0 and 1: of five spare swords three are sold. The list is
        // a copy, so selling does not disturb the loop.
        for (std::size_t i = 2; i < spare.size(); ++i)
            p.sellItem(spare[i]->item());
    }
    // Copied because selling a whole stack may remove its entry from the bag.
    for (const auto& entry : model::InventoryModel::List(inventory.useItems)) {
        auto use = entry->useItem();
        if (use && use->effectType == "useItemMessage")
            p.sellItems(use, entry->count());
    }
    _save();
}

// --- restarts ---

std::string WorldAutoplay::snapshot()
{
    // Only what is written here can show up as a mismatch. Map tiles enter by their number, not
    // their contents.
    std::ostringstream text;
    text << Game::saveData->buildDocument() << "\nexplored=" << Game::mapTileLevelData->exploredIndex << " marks=";
    for (uint32_t mark : Game::mapTileLevelData->marks())
        text << mark << ",";
    text << " tiles=" << Game::mapTilesSaveData->loadAll().size();
    return text.str();
}

void WorldAutoplay::_reload()
{
    // A stored 24 o'clock is read back as 0, which reads as 1: the hour is compared as
    // the load will write it.
    mainModel().setHour(mainModel().hour());
    // Saved before the snapshot, so the text describes the very state the restart will read back.
    _save();
    const std::string before = snapshot();
    _start();
    ++_tally.reloads;
    const std::string after = snapshot();
    if (before != after) {
        // Keeps the text of the first mismatch alone, as later ones may just follow from it; the
        // rest are counted.
        if (_tally.mismatches == 0)
            _firstMismatch = firstDifference(before, after);
        ++_tally.mismatches;
    }
}

unsigned WorldAutoplay::heroLevel()
{
    return player().hero()->level;
}

unsigned WorldAutoplay::gold()
{
    return player().gold;
}

unsigned WorldAutoplay::position()
{
    return player().globalPosition;
}

// --- small helpers ---

void WorldAutoplay::_advanceHour(double hours)
{
    // The sum is passed on unreduced: 22 plus 6 reaches setHour as 28.
    mainModel().setHour(mainModel().hour() + hours);
}

bool WorldAutoplay::_chance(double p)
{
    // Every call takes from _choices, so adding or removing one changes all later decisions of a
    // seed.
    return std::uniform_real_distribution<double>(0, 1)(_choices) < p;
}

void WorldAutoplay::_save()
{
    Game::saveData->save();
}

}
