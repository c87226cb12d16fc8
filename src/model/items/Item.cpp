/*
 * Turns an item's shared parts into stat bonuses, names, bonus lines, prices, texture names and a
 * saved form. A maker sets the parts and calls init() first, because the texts, textures and
 * prices build on the type and bonuses it derives. Texture names are drawn later by
 * initTextures(), at random among the variants, and are saved so that the picture stays the same.
 * Loading goes through ItemComponentsManager::getItem, which finds the parts by key and runs
 * init() again.
 */
#include "model/items/Item.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Consts.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/Rounding.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/ItemTypes.h"
#include "base/persistent/FieldTable.h"
#include "model/items/TextCase.h"
#include "model/items/components/Material.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Prefix.h"
#include "model/items/components/Vessel.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace model::items {

using components::AttachedItem;
using components::Postfix;
using globals::StrConsts;

// The texts of an item's description and bonus lines, for `zarkwell-dev assets check`.
static const AssetNames::Registration assetNames("Item", {
    {AssetKind::TextKey, "Sitem_madefrom"},
    {AssetKind::TextKey, "Sitem_qualityimproved"},
    {AssetKind::TextKey, "Sitem_str"},
    {AssetKind::TextKey, "Sitem_def"},
    {AssetKind::TextKey, "Sitem_hp"},
    {AssetKind::TextKey, "Sitem_postfix_stun"},
    {AssetKind::TextKey, "Sitem_postfix_heal"},
    {AssetKind::TextKey, "Sitem_postfix_absorb"},
});

unsigned Item::_nextId = 0;
Item::TextureLookup Item::_textureLookup;

namespace {

// The artifacts' fixed bonuses and powers, which replace those of material and prefix.
struct ArtifactPower {
    Item::Stats stats;
    std::string postfixType; // empty: no battle power
    double chance = 0;
    double value = 0;
};

// Looked up by Vessel::artifact in init(). An artifact without a row here is treated like an
// ordinary item there and gets its bonuses from material and prefix.
const std::map<std::string, ArtifactPower>& artifactTable()
{
    static const std::map<std::string, ArtifactPower> table = {
        {"axeOfDice", {{{"strength", 50}, {"diceMelee", 1}}, "", 0, 0}},
        {"thornield", {{{"maxHealth", 1000}}, "", 0, 0}},
        {"cheataxe", {{{"strength", 1000}}, "", 0, 0}},
        {"skeletonKey", {{{"strength", 75}}, "", 0, 0}},
        {"artDagger1", {{{"strength", 65}}, Postfix::ChanceHeal, 15, 10}},
        {"gemmedAxe", {{{"strength", 500}}, Postfix::ChanceAbsorb, 14, 1}},
        {"hammerWeakness", {{{"strength", 400}}, Postfix::ChanceHeal, 15, 15}},
        {"swordShame", {{{"strength", 999}}, Postfix::ChanceHeal, 10, 20}},
        {"shieldGreed", {{{"maxHealth", 500}}, Postfix::ChanceStun, 11, 2}},
        {"shieldLuck", {{{"maxHealth", 75}}, "", 0, 0}},
        {"shieldBashier", {{{"strength", 300}}, Postfix::ChanceStun, 5, 1}},
        {"shieldVoider", {{{"defense", 180}}, Postfix::ChanceStun, 8, 3}},
        {"shieldSkull", {{{"maxHealth", 4999}}, "", 0, 0}},
    };
    return table;
}

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

bool replaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at == std::string::npos)
        return false;
    text.replace(at, what.size(), with);
    return true;
}

const std::string kMaterialMark = "{material}";
const std::string kVariantMark = "{0}";

}

Item::Item()
    : _id(_nextId++)
{
}

Item::~Item() = default;

void Item::init()
{
    if (!vessel)
        throw engine::Error("Item.init: no vessel");
    if (!material)
        throw engine::Error("Item.init: no material for " + vessel->name);
    _type = vessel->type;
    _equipType = vessel->equipSlot;
    _code = (prefix ? prefix->namePrefix + " " : "") + material->name1 + " " + vessel->name
        + (postfix ? postfix->name + " " : "");

    // The row replaces the material's bonus, the prefix's bonus and the postfix set by the maker.
    // With "artDagger1" the item gets strength 65 and a ChanceHeal postfix with chance 15 and
    // value 10, whatever its material.
    const auto artifactRow = artifactTable().find(vessel->artifact);
    if (vessel->isArtifact() && artifactRow != artifactTable().end()) {
        const ArtifactPower& power = artifactRow->second;
        addedStats = power.stats;
        postfix.reset();
        if (!power.postfixType.empty()) {
            postfix = std::make_shared<Postfix>();
            postfix->type = power.postfixType;
            postfix->chance = power.chance;
            postfix->value = power.value;
        }
        return;
    }

    addedStats.clear();
    const double v = material->value;
    if (_type == ItemTypes::Armor)
        addedStats[StrConsts::statDefense] = v;
    else if (_type == ItemTypes::Weapon)
        addedStats[StrConsts::statStrength] = v;
    else if (_type == ItemTypes::Shield)
        addedStats[StrConsts::statHP] = v * Consts::meleeDamageModifier;
    // The prefix raises its stat by valueHigh per cent, rounded up: a weapon of value 20 with a
    // prefix of 15 on its strength gets ceil(20 + 3) = 23. When the prefix names a stat that the
    // type does not give, the sum starts from 1, so 15 per cent gives ceil(1.15) = 2.
    if (prefix) {
        const auto found = addedStats.find(prefix->modifierType);
        const double s = found == addedStats.end() ? 1 : found->second;
        addedStats[prefix->modifierType] = std::ceil(s + s * prefix->valueHigh / 100);
    }
}

bool Item::isMagic() const
{
    return postfix != nullptr;
}

bool Item::isArtifact() const
{
    return vessel && vessel->isArtifact();
}

std::string Item::artifact() const
{
    return vessel ? vessel->artifact : std::string();
}

// Compares the row pointers, not their contents, so the same row from two loads of the data counts
// as different. Level and texture variants play no part.
bool Item::equals(const Item& other) const
{
    return prefix == other.prefix && vessel == other.vessel && material == other.material;
}

// An artifact is named by its vessel alone. Other names join prefix, material, vessel and postfix;
// English puts "of" before the postfix and the whole into capitals, while other languages
// capitalise the start and append the postfix text unchanged.
std::string Item::fullName() const
{
    if (!vessel || !material)
        return _code;
    const bool english = Game::isEnglish();
    if (isArtifact())
        return english ? toUpperText(text(vessel->name)) : text(vessel->name);
    const std::string materialText = text(_type == ItemTypes::Armor ? material->name2 : material->name1);
    if (english) {
        std::string name = (prefix ? text(prefix->namePrefix) + " " : "") + materialText + " " + text(vessel->name);
        if (postfix)
            name += " of " + text(postfix->name);
        return toUpperText(name);
    }
    std::string name = prefix ? Helper::capitalize(text(prefix->namePrefix)) + " " + toLowerText(materialText) + " "
                              : Helper::capitalize(materialText) + " ";
    name += toLowerText(text(vessel->name));
    if (postfix)
        name += " " + text(postfix->name);
    return name;
}

std::string Item::description() const
{
    if (!vessel)
        return "";
    std::string result = text(vessel->description);
    if (isArtifact() || !material)
        return result;
    if (_type != ItemTypes::Armor) {
        // The "_r" form names the material as a substance in every language ("dwarven
        // steel", «гномьей стали»); the short adjective of the item's name would read
        // "Made of dwarven." in English.
        result += Utils::subtituteLocalized("Sitem_madefrom", text(material->name1 + "_r"));
    }
    if (prefix)
        result += text("Sitem_qualityimproved");
    return result;
}

std::string Item::fullDescription() const
{
    return description();
}

// Lists the stats in key order, because Stats is a sorted map. A stat without a unit text here,
// such as "diceMelee", is left out.
std::string Item::commonBonus() const
{
    std::string result;
    for (const auto& [key, value] : addedStats) {
        std::string unit;
        if (key == StrConsts::statStrength)
            unit = text("Sitem_str");
        else if (key == StrConsts::statDefense)
            unit = text("Sitem_def");
        else if (key == StrConsts::statHP)
            unit = text("Sitem_hp");
        else
            continue;
        result += " +" + persistent::numberText(value) + unit;
    }
    return result;
}

std::string Item::magicBonus() const
{
    std::string result;
    const std::string id = artifact();
    // These two return their own text alone. The other artifacts add the postfix's line to theirs,
    // and an ordinary item, whose id is empty, gives just the postfix's line.
    if (id == "axeOfDice" || id == "thornield")
        return text("Sitem_art_" + id);
    if (!id.empty())
        result = text("Sitem_art_" + id);
    if (postfix)
        result += postfix->mainParam();
    return result;
}

std::string Item::mainParam() const
{
    const std::string magic = magicBonus();
    return magic.empty() ? commonBonus() : commonBonus() + "; " + magic;
}

// buyValue() and sellValue() here call this virtual method, so a derived class that overrides it
// changes those two as well unless it overrides them too.
double Item::fullGoldValue() const
{
    return std::min(mechanics::CommonMechanics::getItemGoldValue(*this), maxGold);
}

double Item::buyValue() const
{
    return fullGoldValue();
}

// Pays 65 per cent, rounded down, but at least 1: a price of 10 sells for floor(6.5) = 6, and a
// price of 1 for 1 instead of 0.
double Item::sellValue() const
{
    return std::max(std::floor(fullGoldValue() * 0.65), 1.0);
}

void Item::installTextureLookup(TextureLookup lookup)
{
    _textureLookup = std::move(lookup);
}

// Tries the numbers in turn and stops at the first gap: with variants 1, 2 and 4 present the
// result is 2. When number 1 is missing the result is 0, which fillTextures() turns into an error.
unsigned Item::countVariants(const std::string& nameWithVariant)
{
    for (unsigned n = 1; n <= 99; ++n) {
        std::string name = nameWithVariant;
        replaceFirst(name, kVariantMark, std::to_string(n));
        const bool exists = _textureLookup ? _textureLookup(name) : n <= defaultVariantCount;
        if (!exists)
            return n - 1;
    }
    return 0;
}

void Item::initTextures()
{
    // Textures already made are kept, because another pass would draw new random variants and
    // change the picture.
    if (_type == ItemTypes::Use || _texturesMade)
        return;
    // Set before the attempt, so that an item whose textures fail is not tried and logged again on
    // the next call.
    _texturesMade = true;
    try {
        fillTextures();
    } catch (const std::exception& error) {
        Helper::logErrorMethod(this, "initTextures", error, true);
        // One fall-back only: the plain item resolves without falling back again, so a
        // vessel whose textures are missing cannot recurse.
        textureNames.clear();
        attachedItems.clear();
        try {
            const std::shared_ptr<Item> plain = makePlainItem();
            plain->_texturesMade = true;
            plain->fillTextures();
            textureNames = plain->textureNames;
            attachedItems = plain->attachedItems;
        } catch (const std::exception&) {
        }
    }
}

// The flag stays false at the end, so a later initTextures() draws the names afresh.
// makePlainItem() stands outside the try: without a vessel or material its engine::Error reaches
// the caller.
void Item::takePlainItemTextures()
{
    _texturesMade = false;
    textureNames.clear();
    attachedItems.clear();
    const std::shared_ptr<Item> plain = makePlainItem();
    plain->_texturesMade = true;
    try {
        plain->fillTextures();
    } catch (const std::exception&) {
        // The caller asks the cache with what there is and gives up when it fails again.
    }
    textureNames = plain->textureNames;
    attachedItems = plain->attachedItems;
}

std::shared_ptr<Item> Item::makePlainItem() const
{
    auto plain = std::make_shared<Item>();
    plain->vessel = vessel;
    plain->material = material;
    plain->init();
    return plain;
}

// Makes two passes over the vessel's templates: its own layers draw variants and remember them,
// then the attached pictures reuse those numbers so that the pieces match. For example
// "blade_{material}_{0}" with the material texture "iron" and variant 2 becomes "blade_iron_2".
void Item::fillTextures()
{
    textureNames.clear();
    attachedItems.clear();
    if (!vessel || !material)
        throw engine::Error("Item.initTextures: no vessel or material");
    const std::string materialName = material->textureName();

    // Variants are numbered from 1, so a rounded 0 is lifted to 1: of 3 variants a random 0.1
    // gives 0.3, then 0, then 1, while 0.9 gives 2.7, then 3.
    auto drawVariant = [](const std::string& name) {
        const unsigned count = countVariants(name);
        if (count == 0)
            throw engine::Error("Item.initTextures max<=0");
        return std::max(static_cast<unsigned>(mechanics::roundHalfUp(Helper::random() * count)), 1u);
    };

    std::vector<unsigned> variants;
    // Each name is a copy, since the shared vessel row must keep its marks. The material goes in
    // first because countVariants() needs a name with only the number open.
    for (std::string name : vessel->textureNames) {
        replaceFirst(name, kMaterialMark, materialName);
        if (name.find(kVariantMark) != std::string::npos) {
            variants.push_back(drawVariant(name));
            replaceFirst(name, kVariantMark, std::to_string(variants.back()));
        }
        textureNames.push_back(std::move(name));
    }

    // Attached pictures follow the vessel's variants layer by layer: one remembered
    // variant is consumed per attached texture; once they run out the last one stays.
    std::size_t nextVariant = 0;
    bool hasCurrent = false;
    unsigned current = 0;
    for (const AttachedItem& templateItem : vessel->attachedItems) {
        AttachedItem attached;
        attached.slotPath = templateItem.slotPath;
        for (std::string name : templateItem.textureNames) {
            replaceFirst(name, kMaterialMark, materialName);
            // A number is consumed even by a name without a variant mark, so the position of each
            // texture counts. With remembered variants 2 and 3, three attached textures get 2, 3
            // and 3.
            if (nextVariant < variants.size()) {
                current = variants[nextVariant++];
                hasCurrent = true;
            }
            if (name.find(kVariantMark) != std::string::npos) {
                // Reached when no vessel layer had a variant: the first marked attached texture
                // draws one, and the later ones share it.
                if (!hasCurrent) {
                    current = drawVariant(name);
                    hasCurrent = true;
                }
                replaceFirst(name, kVariantMark, std::to_string(current));
            }
            attached.textureNames.push_back(std::move(name));
        }
        attachedItems.push_back(std::move(attached));
    }
}

// The bonuses are not written, since init() derives them again on loading. The texture names are,
// because their variants were drawn at random.
void Item::saveToXml(pugi::xml_node element) const
{
    element.append_attribute("vessel") = vessel ? vessel->name.c_str() : "";
    element.append_attribute("material") = material ? material->name1.c_str() : "";
    element.append_attribute("level") = level;
    if (prefix)
        element.append_attribute("prefix") = prefix->namePrefix.c_str();
    pugi::xml_node parts = element.append_child("parts");
    if (postfix)
        postfix->saveToXml(parts);
    components::writeTextureNames(element, textureNames);
    pugi::xml_node attachedList = element.append_child("attachedItems");
    for (const AttachedItem& attached : attachedItems)
        attached.saveToXml(attachedList.append_child("attachedItem"));
}

std::shared_ptr<Item> Item::createFromXml(const pugi::xml_node& element, const ItemComponentsManager* manager)
{
    if (!manager)
        manager = Game::itemComponentsManager.get();
    if (!manager)
        throw engine::Error("Item.createFromXml: the item data are not loaded");

    // Without a saved postfix the name stays empty and getItem() looks for none. Otherwise the
    // saved value and chance replace those of the data row.
    std::string postfixName;
    double postfixValue = 0;
    double postfixChance = 0;
    if (const pugi::xml_node saved = element.child("parts").child("postfix")) {
        postfixName = saved.attribute("name").value();
        postfixValue = saved.attribute("value").as_double();
        postfixChance = saved.attribute("chance").as_double();
    }
    const std::string vesselName = element.attribute("vessel").value();
    const std::string materialName = element.attribute("material").value();
    std::shared_ptr<Item> item = manager->getItem(vesselName, materialName, element.attribute("prefix").value(),
        postfixName, postfixValue, postfixChance);

    // as_uint() would quietly read a text such as "abc" as 0, so the characters are checked first:
    // "-1" and "2.5" are refused, while a missing level passes and becomes 0.
    const std::string levelText = element.attribute("level").value();
    if (!levelText.empty() && levelText.find_first_not_of("0123456789") != std::string::npos)
        throw engine::Error("Item.createFromXml: level is not a whole number: \"" + levelText + "\"");
    item->level = element.attribute("level").as_uint();

    item->textureNames = components::readTextureNames(element);
    item->attachedItems.clear();
    for (const pugi::xml_node& child : element.child("attachedItems").children("attachedItem")) {
        AttachedItem attached;
        attached.loadFromXml(child);
        item->attachedItems.push_back(std::move(attached));
    }
    // A save without texture names leaves the flag false, so that the next initTextures() draws
    // them.
    item->_texturesMade = !item->textureNames.empty();
    return item;
}

}
