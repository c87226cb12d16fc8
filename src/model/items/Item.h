#pragma once
#include "model/items/DisplayItem.h"
#include "model/items/components/AttachedItem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace model::items {

namespace components {
class Material;
class Postfix;
class Prefix;
class Vessel;
}
class ItemComponentsManager;

// An equipment item put together from a vessel, a material, an optional prefix and
// an optional postfix (UseItem, the consumable, derives from it). From its parts it
// derives its stat bonuses, its texts in the current language, its prices and the
// texture names of its picture; the picture itself is composed on the display side
// from `textureNames`. Parts are shared, immutable rows of ItemComponentsManager;
// the postfix is the item's own copy.
class Item : public DisplayItem {
public:
    using Stats = std::map<std::string, double>;
    // Prices and gold are unsigned 32-bit numbers in the game; values stop here.
    static constexpr double maxGold = 4294967295.0;

    Item();
    ~Item() override;

    // Unique in this run; counts every item made, consumables included. Not saved.
    unsigned id() const { return _id; }

    // --- parts: set by the maker, then init() once ---
    unsigned level = 0; // 0 for items made from exact part names
    std::shared_ptr<const components::Vessel> vessel;
    std::shared_ptr<const components::Material> material;
    std::shared_ptr<const components::Prefix> prefix;
    std::shared_ptr<components::Postfix> postfix;

    // What the item adds to its wearer while equipped ("strength", "defense", ...).
    Stats addedStats;
    // Resolved texture names of the picture, bottom layer first; empty until made.
    std::vector<std::string> textureNames;
    std::vector<components::AttachedItem> attachedItems;

    // Type, slot and identity text from the parts; artifact bonuses from their table.
    // A missing vessel or material is an engine::Error.
    void init();

    // --- kind ---
    const std::string& type() const { return _type; }
    const std::string& equipType() const { return _equipType; }
    const std::string& code() const { return _code; }
    // The consumable's name key; empty for equipment.
    const std::string& name() const { return _name; }
    bool isMagic() const;
    bool isArtifact() const;
    // The artifact id, or the empty text.
    std::string artifact() const;
    // The same prefix, vessel and material rows; postfixes are not compared.
    bool equals(const Item& other) const;

    // --- texts in the current language ---
    virtual std::string fullName() const;
    virtual std::string description() const;
    virtual std::string fullDescription() const;
    std::string commonBonus() const;
    std::string magicBonus() const;
    std::string mainParam() const;

    // --- value, never above maxGold ---
    virtual double fullGoldValue() const;
    virtual double buyValue() const;
    virtual double sellValue() const;

    // --- picture ---
    // Resolves the texture names once; on a fault the textures of the plain item of
    // the same vessel and material are taken (one attempt, logged, never recursive).
    void initTextures();
    bool texturesMade() const { return _texturesMade; }
    // The picture path's second chance, when the texture cache could not compose
    // `textureNames`: marks the textures as not made and takes the lists of a freshly
    // resolved plain item of the same vessel and material.
    void takePlainItemTextures();

    // Whether a texture exists: the display side installs the asset store's look-up.
    // Without one, every variant number up to defaultVariantCount exists.
    using TextureLookup = std::function<bool(const std::string& name)>;
    static void installTextureLookup(TextureLookup lookup);
    static constexpr unsigned defaultVariantCount = 3;
    // How many variants a resolved name with "{0}" has: 1, 2 ... until the first missing.
    static unsigned countVariants(const std::string& nameWithVariant);

    // --- saved form ---
    // Attributes vessel, material, level, prefix; children parts, textures, attachedItems.
    void saveToXml(pugi::xml_node element) const;
    // Parts are looked up by their keys in `manager` (the registry's when none): a
    // vessel or material it lacks is an error, an unknown prefix or postfix is dropped.
    static std::shared_ptr<Item> createFromXml(const pugi::xml_node& element,
        const ItemComponentsManager* manager = nullptr);

protected:
    std::string _type;
    std::string _equipType;
    std::string _code;
    std::string _name;

private:
    void fillTextures();
    std::shared_ptr<Item> makePlainItem() const;

    unsigned _id;
    bool _texturesMade = false;
    static unsigned _nextId;
    static TextureLookup _textureLookup;
};

}
