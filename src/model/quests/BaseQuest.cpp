/*
 * Gives quests their shared ending: fail only sets the status, while succeed also pays an item and
 * gold to the player and logs the completion. Both rewards depend on the hero's level, so the
 * player must exist.
 */
#include "model/quests/BaseQuest.h"

#include "Game.h"
#include "common/Helper.h"
#include "globals/StrConsts.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/ItemComponentsManager.h"

namespace model::quests {

std::shared_ptr<items::Item> BaseQuest::getRewardItem()
{
    const double r = Helper::random();
    // For a level 5 hero, r = 0.95 gives an item of level 5, 0.7 gives 4 and 0.6 gives 3; the max
    // below keeps low heroes at level 1.
    const int offset = r > 0.9 ? 0 : r > 0.6 ? -1 : -2;
    const int level = std::max(1, static_cast<int>(Game::player->hero()->level) + offset);
    return Game::itemComponentsManager->generateItemByLevel(static_cast<unsigned>(level), true);
}

void BaseQuest::fail()
{
    status = globals::StrConsts::questStatusFailure;
}

void BaseQuest::succeed()
{
    status = globals::StrConsts::questStatusSuccess;
    rewardItem = getRewardItem();
    if (rewardItem)
        Game::player->inventory->addItem(rewardItem);
    // Stored before the gold is added, so later rewardGold calls return this amount.
    _paidGold = rewardGold();
    Game::player->addGold(*_paidGold);
    Helper::statLog("QuestCompleted", "name=" + name());
}

std::string BaseQuest::name() const
{
    return questType();
}

std::string BaseQuest::description() const
{
    return "";
}

std::string BaseQuest::progress() const
{
    return "";
}

std::string BaseQuest::qualifiedName() const
{
    return "model.quests::" + questType();
}

unsigned BaseQuest::rewardGold() const
{
    if (_paidGold)
        return *_paidGold;
    const double gold = mechanics::ExpMechanics::getGoldForMonster(Game::player->hero()->level);
    return static_cast<unsigned>(mechanics::roundHalfUp(gold * 0.21));
}

}
