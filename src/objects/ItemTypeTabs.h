#pragma once
#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace objects::inventory {
class InventoryButton;
}

namespace objects {

// The row of item-type tabs over the lists of the shop and the inventory: weapons,
// shields, armour and the others from left to right, each an `InventoryButton` named
// by its item type and under the game's input lock. Exactly one is lit, the weapons
// tab at first. A tap reaches the screen as the tab's TRIGGERED event; the screen
// decides whether it counts and then lights it with `choose`.
class ItemTypeTabs : public engine::display::Sprite {
public:
    // The item types, in the tabs' order.
    static const std::vector<std::string>& types();
    static bool isType(const std::string& name);

    // Tabs of the pictures of `folder` ("shop" or "inventory"), lit by its tab highlight.
    static std::shared_ptr<ItemTypeTabs> create(const std::string& folder);

    // The type of the lit tab.
    const std::string& chosen() const { return _chosen; }
    // Lights the tab of `type` alone; a name that is no item type changes nothing.
    void choose(const std::string& type);
    std::shared_ptr<inventory::InventoryButton> tab(const std::string& type) const;

private:
    void addTab(const std::string& folder, const std::string& type, const char* picture, float x);

    std::vector<std::shared_ptr<inventory::InventoryButton>> _tabs; // in the order of types()
    std::string _chosen;
};

}
