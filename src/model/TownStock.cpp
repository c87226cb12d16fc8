/*
 * Refills the two lists of a town that its owner passed in by reference. Equipment is drawn at
 * random around the town's level and filtered for repeats, then consumables are appended; quests
 * are built one by one and kept when the player can accept them. The two fills do not depend on
 * each other and may run in either order.
 */
#include "model/TownStock.h"

#include "Game.h"
#include "common/Helper.h"
#include "model/Player.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"

#include <algorithm>
#include <string>
#include <utility>

namespace model {

using characters::Monster;

TownStock::TownStock(std::vector<std::shared_ptr<items::Item>>& shopItems,
    std::vector<std::shared_ptr<quests::BaseQuest>>& avaibleQuests)
    : _shopItems(shopItems), _avaibleQuests(avaibleQuests)
{
}

void TownStock::createShopItems(unsigned level)
{
    _shopItems.clear();
    std::vector<std::pair<int, int>> tries; // level, number of tries
    const int l = static_cast<int>(level);
    // The two guards keep the lower levels at 3 or more. A town of level 6 makes 3 tries each at
    // levels 4 and 3, 5 each at 6 and 7, and 2 each at 8, 9 and 10: 22 in all.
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
            // A repeat is dropped and not drawn again, so the shop may hold fewer pieces than
            // there were tries.
            const bool isKnown = std::any_of(_shopItems.begin(), _shopItems.end(),
                [&](const std::shared_ptr<items::Item>& other) { return other->equals(*item); });
            if (!isKnown)
                _shopItems.push_back(item);
        }
    }
    for (const auto& useItem : manager.useItems)
        if (useItem->sellsInShop)
            _shopItems.push_back(useItem);
}

void TownStock::createAvaibleQuests()
{
    _avaibleQuests.clear();
    Player& player = *Game::player;
    auto anyMonsters = std::make_shared<quests::KillAnyMonstersQuest>();
    anyMonsters->count = 8;
    if (player.canAcceptQuest(*anyMonsters))
        _avaibleQuests.push_back(anyMonsters);

    std::vector<std::string> species;
    for (const auto& monster : Monster::getMonsters(true))
        if (std::find(species.begin(), species.end(), monster->specie) == species.end())
            species.push_back(monster->specie);
    std::vector<std::string> picked;
    // The size check guarantees that a species is still unpicked, since the list has no repeats;
    // without it the redraw below could run forever. A refused quest still uses up its turn.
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
            _avaibleQuests.push_back(quest);
    }
}

}
