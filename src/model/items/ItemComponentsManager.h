#pragma once
#include <memory>
#include <string>
#include <vector>

namespace model::items {

namespace components {
class Material;
class Postfix;
class Prefix;
class Vessel;
}
class Item;
class UseItem;

// The one keeper of the item parts and the maker of items. `load` reads the five
// item data files of the application folder; afterwards the tables never change.
// It makes equipment for a level, artifacts, items from exact part names (the
// starting sword, saved items, monster gear) and hands out the shared consumables.
// Every random choice goes through Helper, so tests can script generation.
class ItemComponentsManager {
public:
    static inline const std::string materialsFile = "assets/items/materials.xml";
    static inline const std::string prefixesFile = "assets/items/prefixes.xml";
    static inline const std::string postfixesFile = "assets/items/postfixes.xml";
    static inline const std::string vesselsFile = "assets/items/vessels.xml";
    static inline const std::string useItemsFile = "assets/items/useItems.xml";

    // Each list in the order of its file.
    std::vector<std::shared_ptr<const components::Material>> materials;
    std::vector<std::shared_ptr<const components::Prefix>> prefixes;
    std::vector<std::shared_ptr<const components::Postfix>> postfixes; // templates
    std::vector<std::shared_ptr<const components::Vessel>> vessels;    // artifacts included
    std::vector<std::shared_ptr<UseItem>> useItems; // the one object of each kind

    // Reads materials, prefixes, postfixes, vessels and consumables, in that order.
    // A file that is missing or damaged is an engine::Error naming the file and the fault;
    // the tables are then left as they were before the call.
    void load();

    // A random equipment item for the level; an extra magic property when forced.
    std::shared_ptr<Item> generateItemByLevel(unsigned level, bool forceMagicQuality = false) const;
    // An artifact whose vessel the player does not own yet; none when he owns them all.
    std::shared_ptr<Item> generateArtifact() const;
    // Owned vessel names given directly (the registry's player is not asked).
    std::shared_ptr<Item> generateArtifact(const std::vector<std::string>& ownedVesselNames) const;
    // An item of exact part names (level 0). An unknown prefix or postfix leaves that
    // part out; an unknown vessel or material makes init fail.
    std::shared_ptr<Item> getItem(const std::string& vesselName, const std::string& materialName,
        const std::string& prefixName = "", const std::string& postfixName = "", double postfixValue = 0,
        double postfixChance = 0) const;
    std::shared_ptr<UseItem> getUseItem(const std::string& name) const;
    // The prize of a scroll tile: a uniform pick among the scrolls, potions and elixirs.
    std::shared_ptr<UseItem> getRandomScrollOrPotion() const;
    // Monster gear: a uniform ordinary vessel of the type in the material (level 0).
    std::shared_ptr<Item> getRandomItemByVesselTypeAndMaterial(const std::string& vesselType,
        const std::string& materialName) const;

    // Every texture name the tables can produce: each template of each vessel and
    // attached part with every material and every variant number up to `variants`,
    // and each consumable's picture; sorted, each once. The art is drawn to this list.
    std::vector<std::string> allTextureNames(unsigned variants) const;
};

}
