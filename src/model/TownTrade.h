#pragma once
#include "model/Player.h"

#include <memory>
#include <vector>

namespace model {

class MapUpdateResult;

namespace items {
class Item;
class UseItem;
}

// Buying from and selling to the town's stock (the main model's `shopItems`), each
// trade saved as soon as it is made. The stock changes only by equipment: consumables
// stay in it however many are bought, and sold ones do not join it. A refusal (too
// little gold, an item not carried) changes nothing and saves nothing.
class TownTrade {
public:
    using Refusal = Player::Refusal;

    TownTrade(Player& player, std::vector<std::shared_ptr<items::Item>>& shopItems);

    // `amount` of a consumable at its buy value each.
    Refusal buyUseItems(const std::shared_ptr<items::Item>& item, unsigned amount);
    // A piece of equipment at its buy value; it leaves the stock.
    Refusal buyEquipment(const std::shared_ptr<items::Item>& item);
    // Puts on a piece just bought, in place of the one of its slot.
    void equipBought(const std::shared_ptr<items::Item>& item);
    // `amount` of a carried consumable at its sell value each.
    Refusal sellUseItems(const std::shared_ptr<items::UseItem>& item, unsigned amount);
    // A carried piece of equipment; the stock offers it back at its buy value.
    Refusal sellEquipment(const std::shared_ptr<items::Item>& item);

    // The answer to a merchant met on the road: yes buys his item at his price. The
    // game is saved whatever the answer; tells whether the item was bought.
    static bool answerMerchant(const MapUpdateResult& offer, bool yes);

private:
    Player& _player;
    std::vector<std::shared_ptr<items::Item>>& _shopItems;
};

}
