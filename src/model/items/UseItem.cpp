/*
 * Fills a consumable from its data row, builds its texts and works out its prices. Loading stores
 * localisation keys rather than finished texts, so each text is looked up when asked for. Prices
 * are likewise computed on every call, from effectType, value1 and the hero's current level, and
 * nothing is cached. The selling price builds on the full price except for fixed-amount healing,
 * which uses value1 directly.
 */
#include "model/items/UseItem.h"

#include "Game.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/EffectTypes.h"
#include "model/items/ItemTypes.h"
#include "base/persistent/FieldTable.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace model::items {

using globals::StrConsts;

namespace {

bool isDiceOrStun(const std::string& kind)
{
    return kind == EffectTypes::AcidDice || kind == EffectTypes::StoneDice || kind == EffectTypes::FlameDice
        || kind == EffectTypes::IceDice || kind == EffectTypes::Stun;
}

// An empty key gives an empty text without a lookup. Only the first "{0}" is replaced, and a
// template without one is returned as it is.
std::string describe(const std::string& templateKey, double value1)
{
    if (templateKey.empty())
        return "";
    std::string text = Utils::getLocalizedString(templateKey);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, persistent::numberText(value1));
    return text;
}

}

void UseItem::setType(const std::string& kind)
{
    effectType = kind;
    _type = ItemTypes::Use;
}

void UseItem::laodFromXml(const pugi::xml_node& element)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string field = attribute.name();
        const std::string value = attribute.value();
        if (field == "name")
            setName(value);
        else if (field == "type")
            setType(value);
        else if (field == "textureName")
            setTextureName(value);
        else if (field == "value1") {
            char* end = nullptr;
            value1 = std::strtod(value.c_str(), &end);
            // The whole text must be a number, so "5x" and even "5 " are refused. The empty check
            // is needed because strtod reads "" as 0 with end on the terminator; isfinite refuses
            // "inf" and "nan".
            if (value.empty() || *end != '\0' || !std::isfinite(value1))
                throw engine::Error("attribute value1 is not a number: \"" + value + "\"");
        } else if (field == "shortDescriptionTemplate")
            shortDescriptionTemplate = value;
        else if (field == "fullDescriptionTemplate")
            fullDescriptionTemplate = value;
        else if (field == "text")
            textKey = value;
        else if (field == "mapUse")
            mapUse = true;
        else if (field == "sellsInShop")
            sellsInShop = true;
    }
    // Set again here so that a row without a type attribute still counts as a consumable.
    _type = ItemTypes::Use;
}

std::string UseItem::text() const
{
    return textKey.empty() ? std::string() : Utils::getLocalizedString(textKey);
}

std::string UseItem::fullName() const
{
    return Utils::getLocalizedString(_name);
}

std::string UseItem::description() const
{
    return describe(shortDescriptionTemplate, value1);
}

std::string UseItem::fullDescription() const
{
    return describe(fullDescriptionTemplate, value1);
}

unsigned UseItem::heroLevel()
{
    return Game::player ? Game::player->hero()->level : 1;
}

// Picks the price by effectType, then caps it at maxGold. Dice and stat effects grow with the
// square of the hero level: at level 10 an acid die costs 110 * 100 = 11000.
double UseItem::fullGoldValue() const
{
    const double level = heroLevel();
    const double squared = level * level;
    double price = 0;
    if (effectType == StrConsts::useItemMessage) {
        price = 10;
    } else if (effectType == StrConsts::useItemRestoreHealth) {
        // Three healing amounts have a fixed price; any other amount costs its own value1, so 100
        // costs 100.
        price = value1 == 500 ? 7000 : value1 == 2000 ? 105000 : value1 == 5000 ? 520000 : value1;
    } else if (effectType == StrConsts::useItemRestoreHealthPercent) {
        price = 1;
    } else if (effectType == EffectTypes::AcidDice || effectType == EffectTypes::StoneDice
        || effectType == EffectTypes::FlameDice) {
        price = 110 * squared;
    } else if (effectType == EffectTypes::IceDice) {
        // Only the whole faces 4, 5 and 6 follow monster gold: with 100 gold per monster the price
        // is 110 + 500 = 610. Other faces cost the same as the other dice.
        price = value1 >= 4 && value1 <= 6 && value1 == std::floor(value1)
            ? mechanics::roundHalfUp(mechanics::ExpMechanics::getGoldForMonster(level) * 1.1) + 500
            : 110 * squared;
    } else if (effectType == EffectTypes::Stun) {
        // Values other than 1, 2 and 3 use factor 1. With 100 gold per monster, value1 = 2 gives
        // 90 + 500 = 590.
        const double factor = value1 == 1 ? 0.5 : value1 == 2 ? 0.9 : value1 == 3 ? 2 : 1;
        price = mechanics::roundHalfUp(mechanics::ExpMechanics::getGoldForMonster(level) * factor) + 500;
    } else if (EffectTypes::isStatEffect(effectType)) {
        price = 50 * squared;
    } else {
        throw engine::Error("Unknown effect type: " + effectType);
    }
    return std::min(price, maxGold);
}

// Pays 65 % of the full price, rounded down and at least 1: a message item priced 10 sells for 6.
// An unknown kind throws here too, through fullGoldValue.
double UseItem::sellValue() const
{
    // Fixed-amount healing returns a tenth of value1, so 500 sells for 50 whatever its price in
    // the table above.
    if (effectType == StrConsts::useItemRestoreHealth)
        return std::max(std::floor(value1 * 0.1), 1.0);
    const double price = fullGoldValue();
    const double value = std::max(std::floor(price * 0.65), 1.0);
    // Dice, stun and stat items sell for at most 100: an acid die at level 2 costs 440, and its
    // 286 is cut to 100.
    if (isDiceOrStun(effectType) || EffectTypes::isStatEffect(effectType))
        return std::min(value, 100.0);
    return value;
}

}
