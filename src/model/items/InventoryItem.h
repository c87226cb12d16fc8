#pragma once
#include <memory>

namespace model::items {

class Item;
class UseItem;

// One entry of the player's inventory: an equipment item, or a stack of one
// consumable kind (consumables share one Item object per kind, so only the
// count is per entry). InventoryModel changes the flags; screens only read them.
class InventoryItem {
public:
    explicit InventoryItem(std::shared_ptr<Item> item, bool isEquipped = false);
    // A stack entry of `count` copies (the shop lists its stock with these).
    static std::shared_ptr<InventoryItem> createFromUseItem(std::shared_ptr<UseItem> useItem, unsigned count = 1);

    const std::shared_ptr<Item>& item() const { return _item; }
    // The item as a consumable, or none for equipment.
    std::shared_ptr<UseItem> useItem() const;

    bool isEquipped() const { return _isEquipped; }
    void setEquipped(bool equipped) { _isEquipped = equipped; }
    // Copies in a consumable stack; 0 for equipment.
    unsigned count() const { return _count; }
    void setCount(unsigned count) { _count = count; }

private:
    std::shared_ptr<Item> _item;
    bool _isEquipped;
    unsigned _count = 0;
};

}
