#pragma once
#include "model/items/Item.h"

namespace model::items {

// A consumable: one shared object per kind, read whole from a row of the consumables
// file. Inventories and shops count copies of it in stacks. Its price follows the
// hero's level at the moment it is read.
class UseItem : public Item {
public:
    // --- the data row ---
    void setName(const std::string& name) { _name = name; }
    // The row's kind: becomes effectType, while the item type reads "use".
    void setType(const std::string& kind);
    void setTextureName(const std::string& name) { _textureName = name; }

    std::string effectType; // a use-item kind or an effect type
    double value1 = 0;      // amount, percent, die face, rounds or battles
    std::string shortDescriptionTemplate; // keys; "{0}" stands for value1
    std::string fullDescriptionTemplate;
    // Key of a junk item's message; looked up when shown, so it follows the language.
    std::string textKey;
    bool mapUse = false;      // usable from the inventory on the map
    bool sellsInShop = false; // every town shop stocks it

    // Reads one row: every attribute onto the field of its name.
    void laodFromXml(const pugi::xml_node& element);

    // The junk item's message in the current language; empty when it has none.
    std::string text() const;

    std::string fullName() const override;
    std::string description() const override;
    std::string fullDescription() const override;
    // By kind and hero level; a kind outside the price table is "Unknown effect type: ".
    double fullGoldValue() const override;
    double sellValue() const override;

    // The hero level prices follow: the registry's hero, or 1 before the player exists.
    static unsigned heroLevel();
};

}
