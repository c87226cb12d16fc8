/*
 * Hands a trade to the player, whose refusal, when there is one, ends the matter; otherwise the
 * stock follows for equipment and the game is saved. The object works on references to the player
 * and the stock, so both must outlive it. The merchant's answer is static and goes through the
 * global player instead.
 */
#include "model/TownTrade.h"

#include "Game.h"
#include "model/InventoryModel.h"
#include "model/MapUpdateResult.h"
#include "model/TurnSteps.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"

#include <algorithm>

namespace model {

namespace {

// Saves after a trade that went through and hands its refusal on.
Player::Refusal savedUnlessRefused(Player::Refusal refusal)
{
    if (!refusal)
        turn::save();
    return refusal;
}

}

TownTrade::TownTrade(Player& player, std::vector<std::shared_ptr<items::Item>>& shopItems)
    : _player(player), _shopItems(shopItems)
{
}

TownTrade::Refusal TownTrade::buyUseItems(const std::shared_ptr<items::Item>& item, unsigned amount)
{
    return savedUnlessRefused(_player.buyItems(item, amount));
}

TownTrade::Refusal TownTrade::buyEquipment(const std::shared_ptr<items::Item>& item)
{
    auto refusal = _player.buyItem(item, item->buyValue());
    // Matched by pointer, so an equal piece held as another object stays on sale.
    if (!refusal)
        _shopItems.erase(std::remove(_shopItems.begin(), _shopItems.end(), item), _shopItems.end());
    return savedUnlessRefused(refusal);
}

void TownTrade::equipBought(const std::shared_ptr<items::Item>& item)
{
    _player.inventory->equipItem(item);
    turn::save();
}

TownTrade::Refusal TownTrade::sellUseItems(const std::shared_ptr<items::UseItem>& item, unsigned amount)
{
    return savedUnlessRefused(_player.sellItems(item, amount));
}

TownTrade::Refusal TownTrade::sellEquipment(const std::shared_ptr<items::Item>& item)
{
    auto refusal = savedUnlessRefused(_player.sellItem(item));
    if (!refusal)
        _shopItems.push_back(item);
    return refusal;
}

bool TownTrade::answerMerchant(const MapUpdateResult& offer, bool yes)
{
    // Tested from left to right: a no, an offer without an item or a game without a player buys
    // nothing and answers false.
    const bool bought = yes && offer.item && Game::player;
    if (bought)
        Game::player->buyItem(offer.item, offer.itemPrice);
    turn::save();
    return bought;
}

}
