/*
 * Reads five XML tables (materials, prefixes, postfixes, vessels and consumables) into shared rows
 * and puts items together from them. The makers only read these tables, so load() has to run
 * first; with empty tables they throw or give back nothing. A random item picks a vessel, then the
 * material its level can afford, then lets a prefix fill the remaining value and perhaps adds a
 * postfix. Artifacts and items of a given vessel type only choose a vessel name and leave the
 * assembly to getItem. Vessel, material and prefix rows are shared between items, while a postfix
 * is cloned because its numbers belong to one item.
 */
#include "model/items/ItemComponentsManager.h"

#include "Game.h"
#include "common/DataFileReader.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemTypes.h"
#include "model/items/TextCase.h"
#include "model/items/UseItem.h"
#include "model/items/components/Material.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Prefix.h"
#include "model/items/components/Vessel.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace model::items {

using namespace components;

namespace {

// Turns a failed check on a table row into an engine::Error. The problem text is built by the
// caller even when the check passes.
void require(bool condition, const std::string& problem)
{
    if (!condition)
        throw engine::Error(problem);
}

bool isEquipmentType(const std::string& type)
{
    return type == ItemTypes::Weapon || type == ItemTypes::Shield || type == ItemTypes::Armor;
}

// Uniform pick from a list, or null when it is empty, so callers can treat "no candidate" as "no
// part". The empty test has to come first, because size() - 1 would wrap round on an unsigned
// zero.
template <class T>
std::shared_ptr<T> pick(const std::vector<std::shared_ptr<T>>& list)
{
    if (list.empty())
        return nullptr;
    // Three entries give the bounds 0 and 2; the min below keeps the index inside the list
    // whatever the rounding does.
    const auto index = static_cast<std::size_t>(Helper::randomBounds(0, static_cast<double>(list.size()) - 1));
    return list[std::min(index, list.size() - 1)];
}

}

// Replaces all five tables or none: rows are gathered in locals, and the members change only after
// the last file is finished. An exception on the way out leaves the previous tables in place.
void ItemComponentsManager::load()
{
    decltype(materials) newMaterials;
    decltype(prefixes) newPrefixes;
    decltype(postfixes) newPostfixes;
    decltype(vessels) newVessels;
    decltype(useItems) newUseItems;

    DataFileReader materialFile(materialsFile, "materials");
    materialFile.forEachRow("material", [&](const pugi::xml_node& row) {
        auto material = std::make_shared<Material>();
        material->loadFromXml(row);
        require(!material->name1.empty(), "no name1");
        // Asks whether the attribute is present, since a parsed number could not tell a missing
        // value from a written 0.
        require(!row.attribute("value").empty(), "no value");
        newMaterials.push_back(material);
    });
    materialFile.finish();

    DataFileReader prefixFile(prefixesFile, "prefixes");
    prefixFile.forEachRow("prefix", [&](const pugi::xml_node& row) {
        auto prefix = std::make_shared<Prefix>();
        prefix->loadFromXml(row);
        require(!prefix->namePrefix.empty(), "no namePrefix");
        require(!prefix->modifierType.empty(), "no modifierType");
        newPrefixes.push_back(prefix);
    });
    prefixFile.finish();

    DataFileReader postfixFile(postfixesFile, "postfixes");
    postfixFile.forEachRow("postfix", [&](const pugi::xml_node& row) {
        auto postfix = std::make_shared<Postfix>();
        postfix->loadFromXml(row);
        require(!postfix->name.empty(), "no name");
        require(postfix->type == Postfix::ChanceStun || postfix->type == Postfix::ChanceHeal
                || postfix->type == Postfix::ChanceAbsorb,
            "unknown type \"" + postfix->type + "\"");
        newPostfixes.push_back(postfix);
    });
    postfixFile.finish();

    DataFileReader vesselFile(vesselsFile, "vessels");
    vesselFile.forEachRow("vessel", [&](const pugi::xml_node& row) {
        auto vessel = std::make_shared<Vessel>();
        vessel->loadFromXml(row);
        require(!vessel->name.empty(), "no name");
        // The makers match prefixes and postfixes by this type, so a vessel may only carry one of
        // the three equipment types.
        require(isEquipmentType(vessel->type), "unknown type \"" + vessel->type + "\"");
        require(!vessel->textureNames.empty(), "no textures");
        newVessels.push_back(vessel);
    });
    vesselFile.finish();

    DataFileReader useItemFile(useItemsFile, "useItems");
    useItemFile.forEachRow("useItem", [&](const pugi::xml_node& row) {
        auto useItem = std::make_shared<UseItem>();
        useItem->laodFromXml(row);
        require(!useItem->name().empty(), "no name");
        require(!useItem->effectType.empty(), "no type");
        newUseItems.push_back(useItem);
    });
    useItemFile.finish();

    // Items made earlier hold their rows through shared pointers, so they keep their old parts
    // after the tables are exchanged.
    materials = std::move(newMaterials);
    prefixes = std::move(newPrefixes);
    postfixes = std::move(newPostfixes);
    vessels = std::move(newVessels);
    useItems = std::move(newUseItems);
}

// Builds an ordinary item whose material and prefix together aim at a third of the level's stat
// budget. Throws when there is no ordinary vessel or no affordable material; a missing prefix or
// postfix just leaves the item plainer.
std::shared_ptr<Item> ItemComponentsManager::generateItemByLevel(unsigned level, bool forceMagicQuality) const
{
    const double budget = mechanics::ExpMechanics::getMaxItemStatsOnLevel(level);
    // A budget of 20 gives 20 / 3 = 6.67, rounded up to a target of 7.
    const double target = std::ceil(budget / 3);

    std::vector<std::shared_ptr<const Vessel>> ordinary;
    for (const auto& vessel : vessels)
        if (!vessel->isArtifact())
            ordinary.push_back(vessel);
    std::shared_ptr<const Vessel> vessel = pick(ordinary);
    // About one item in five becomes the buckler, on top of its share in the uniform pick. If the
    // table has no such vessel, the first pick stands.
    if (Helper::random() <= 0.2) {
        const auto buckler = std::find_if(ordinary.begin(), ordinary.end(),
            [](const auto& candidate) { return candidate->name == "Svessel_shield_buckler"; });
        if (buckler != ordinary.end())
            vessel = *buckler;
    }
    if (!vessel)
        throw engine::Error("Failed to generate item for level: " + std::to_string(level));

    std::shared_ptr<const Material> material;
    // Scans from the end and takes the last row within the target. This is the most valuable
    // affordable material only while the table is sorted by rising value, so the row order in the
    // file matters.
    for (auto it = materials.rbegin(); it != materials.rend(); ++it) {
        if ((*it)->value <= target) {
            material = *it;
            break;
        }
    }
    if (!material)
        throw engine::Error("Failed to generate item for level: " + std::to_string(level));

    std::shared_ptr<const Prefix> prefix;
    if (material->value < target) {
        // The shortfall in percent of the material's value: target 7 and material 5 give 2 / 5 *
        // 100 = 40, so prefixes with a valueHigh up to 40 qualify. A prefix without a vessel type
        // fits all vessels.
        const double gap = (target - material->value) / material->value * 100;
        std::vector<std::shared_ptr<const Prefix>> candidates;
        for (const auto& candidate : prefixes)
            if ((candidate->vesselType.empty() || candidate->vesselType == vessel->type) && candidate->valueHigh <= gap)
                candidates.push_back(candidate);
        prefix = pick(candidates);
    }

    std::shared_ptr<Postfix> postfix;
    // Levels 1 and 2 get a postfix only when forced. Forcing skips the chance but guarantees
    // nothing: without a postfix row for this vessel type the item still has none.
    if ((level > 2 && Helper::random() < 0.3) || forceMagicQuality) {
        std::vector<std::shared_ptr<const Postfix>> candidates;
        for (const auto& candidate : postfixes)
            if (candidate->vesselType == vessel->type)
                candidates.push_back(candidate);
        if (const auto chosen = pick(candidates)) {
            // Cloned before init(), so that whatever init() sets stays on this item and the shared
            // table row is unchanged.
            postfix = chosen->clone();
            postfix->init();
        }
    }

    auto item = std::make_shared<Item>();
    item->level = level;
    item->vessel = vessel;
    item->material = material;
    item->prefix = prefix;
    item->postfix = postfix;
    item->init();
    return item;
}

// Collects the vessel names of the equipment the player holds, so that an owned artifact is not
// drawn again. Without a player, nothing counts as owned.
std::shared_ptr<Item> ItemComponentsManager::generateArtifact() const
{
    std::vector<std::string> owned;
    if (Game::player)
        for (const auto& entry : Game::player->inventory->allItems)
            if (entry->item()->type() != ItemTypes::Use && entry->item()->vessel)
                owned.push_back(entry->item()->vessel->name);
    return generateArtifact(owned);
}

// Draws uniformly among the artifacts not named in the list and makes the chosen one in iron.
// Returns null once all are owned, so callers must expect no item.
std::shared_ptr<Item> ItemComponentsManager::generateArtifact(const std::vector<std::string>& ownedVesselNames) const
{
    const std::set<std::string> owned(ownedVesselNames.begin(), ownedVesselNames.end());
    std::vector<std::shared_ptr<const Vessel>> candidates;
    for (const auto& vessel : vessels)
        if (vessel->isArtifact() && !owned.count(vessel->name))
            candidates.push_back(vessel);
    const auto chosen = pick(candidates);
    return chosen ? getItem(chosen->name, "Smaterial_iron") : nullptr;
}

// Assembles an item from exact names, taking the first row that matches each. An unknown vessel or
// material throws, whereas an unknown prefix or postfix is silently left out. The level stays 0.
std::shared_ptr<Item> ItemComponentsManager::getItem(const std::string& vesselName, const std::string& materialName,
    const std::string& prefixName, const std::string& postfixName, double postfixValue, double postfixChance) const
{
    auto item = std::make_shared<Item>();
    for (const auto& vessel : vessels)
        if (vessel->name == vesselName) {
            item->vessel = vessel;
            break;
        }
    for (const auto& material : materials)
        if (material->name1 == materialName) {
            item->material = material;
            break;
        }
    if (!prefixName.empty())
        for (const auto& prefix : prefixes)
            if (prefix->namePrefix == prefixName) {
                item->prefix = prefix;
                break;
            }
    if (!postfixName.empty())
        for (const auto& postfix : postfixes)
            if (postfix->name == postfixName) {
                item->postfix = postfix->clone();
                // The caller's numbers replace those of the cloned row, and the postfix's init()
                // is not called here, unlike for a generated item.
                item->postfix->value = postfixValue;
                item->postfix->chance = postfixChance;
                break;
            }
    if (!item->vessel)
        throw engine::Error("Item.init: unknown vessel \"" + vesselName + "\"");
    if (!item->material)
        throw engine::Error("Item.init: unknown material \"" + materialName + "\"");
    item->init();
    return item;
}

// Gives back the table's own object, not a copy, so a change made to it is seen by all its
// holders. An unknown name gives null.
std::shared_ptr<UseItem> ItemComponentsManager::getUseItem(const std::string& name) const
{
    for (const auto& useItem : useItems)
        if (useItem->name() == name)
            return useItem;
    return nullptr;
}

std::shared_ptr<UseItem> ItemComponentsManager::getRandomScrollOrPotion() const
{
    std::vector<std::shared_ptr<UseItem>> candidates;
    for (const auto& useItem : useItems) {
        const std::string& name = useItem->name();
        const auto holds = [](const std::string& text, const char* word) {
            // Searching from index 1 means a word at the very start does not count: "Spotion_x"
            // matches "potion", but "potion_x" does not. Only "elixir" is looked for regardless of
            // case.
            const std::size_t at = text.find(word, 1);
            return at != std::string::npos;
        };
        if (holds(name, "scroll") || holds(name, "potion") || holds(toLowerText(name), "elixir"))
            candidates.push_back(useItem);
    }
    return pick(candidates);
}

// Unlike the other random picks, an empty choice here is an error rather than null. Artifacts are
// excluded, and the item comes without prefix or postfix.
std::shared_ptr<Item> ItemComponentsManager::getRandomItemByVesselTypeAndMaterial(const std::string& vesselType,
    const std::string& materialName) const
{
    std::vector<std::shared_ptr<const Vessel>> candidates;
    for (const auto& vessel : vessels)
        if (vessel->type == vesselType && !vessel->isArtifact())
            candidates.push_back(vessel);
    if (candidates.empty())
        throw engine::Error("getRandomItemByVesselTypeAndMaterial: no vessel of type " + vesselType);
    // With four candidates, a roll of 0.6 gives 2.4 and so index 2; the min covers a roll of
    // exactly 1.
    const auto index = std::min(static_cast<std::size_t>(std::floor(Helper::random() * candidates.size())),
        candidates.size() - 1);
    return getItem(candidates[index]->name, materialName);
}

// Expands the texture templates of vessels and their attached items into concrete names, once per
// material and per variant number. "a_{material}_{0}" with two materials and three variants gives
// six names. The set drops duplicates and returns the names sorted.
std::vector<std::string> ItemComponentsManager::allTextureNames(unsigned variants) const
{
    std::set<std::string> names;
    auto expand = [&](const std::string& templateName) {
        std::vector<std::string> withMaterial;
        if (templateName.find("{material}") == std::string::npos) {
            withMaterial.push_back(templateName);
        } else {
            for (const auto& material : materials) {
                std::string name = templateName;
                // The 10 is the length of "{material}", as the 3 further down is that of "{0}";
                // only the first occurrence of each is replaced.
                name.replace(name.find("{material}"), 10, material->textureName());
                withMaterial.push_back(name);
            }
        }
        for (const std::string& name : withMaterial) {
            const std::size_t at = name.find("{0}");
            if (at == std::string::npos) {
                names.insert(name);
                continue;
            }
            // Each number goes into a fresh copy of the name, so the position found above stays
            // valid. With variants at 0, a numbered template adds no name.
            for (unsigned n = 1; n <= variants; ++n)
                names.insert(std::string(name).replace(at, 3, std::to_string(n)));
        }
    };
    for (const auto& vessel : vessels) {
        for (const std::string& name : vessel->textureNames)
            expand(name);
        for (const AttachedItem& attached : vessel->attachedItems)
            for (const std::string& name : attached.textureNames)
                expand(name);
    }
    for (const auto& useItem : useItems)
        if (!useItem->textureName().empty())
            names.insert(useItem->textureName());
    return {names.begin(), names.end()};
}

}
