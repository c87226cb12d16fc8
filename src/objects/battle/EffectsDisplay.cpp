/*
 * Turns a list of effects into icon buttons and answers taps on them. update keeps a copy of the
 * list and rebuilds the icons, naming each after its effect's index in that copy. A tap is matched
 * against _icons and the name leads back to the effect to describe, so the list and the icons must
 * be replaced together.
 */
#include "objects/battle/EffectsDisplay.h"

#include "GameStage.h"
#include "common/Helper.h"
#include "engine/display/Event.h"
#include "globals/Utils.h"
#include "model/EffectTypes.h"
#include "screens/PopupManager.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

std::string number(double value)
{
    char text[32];
    // %g drops trailing zeros, which the texture names depend on: 2.0 becomes "2", 1.5 stays
    // "1.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}

std::string EffectsDisplay::textureFor(const model::Effect& effect)
{
    using model::EffectTypes;
    static const std::map<std::string, std::string> plain = {
        {EffectTypes::AcidDice, "consumables/effect_acid_dice"},
        {EffectTypes::FlameDice, "consumables/effect_flame_dice"},
        {EffectTypes::StoneDice, "consumables/effect_stone_dice"},
        {EffectTypes::HpUp, "effects/buff_hp"},
        {EffectTypes::HpDown, "effects/debuff_hp"},
        {EffectTypes::StrengthUp, "effects/buff_strength"},
        {EffectTypes::StrengthDown, "effects/debuff_strength"},
        {EffectTypes::DefenseUp, "effects/buff_defense"},
        {EffectTypes::DefenseDown, "effects/debuff_defense"},
    };
    // Ice and stun pictures differ by magnitude, so they cannot sit in the fixed table: an ice
    // magnitude of 2 gives "consumables/effect_ice_dice2".
    if (effect.effectType == EffectTypes::IceDice)
        return "consumables/effect_ice_dice" + number(effect.magnitude1);
    if (effect.effectType == EffectTypes::Stun)
        return "consumables/effect_stun" + number(effect.magnitude1);
    auto it = plain.find(effect.effectType);
    return it == plain.end() ? std::string() : it->second;
}

std::string EffectsDisplay::describe(const model::Effect& effect)
{
    using model::EffectTypes;
    std::string text = Utils::getLocalizedString(effect.effectType);
    // A magnitude of zero or less gets no line of its own; the duration is added regardless.
    if (effect.magnitude1 > 0) {
        // Health effects are shown as twelve times the magnitude, so 3 is formatted as 36.
        if (effect.effectType == EffectTypes::HpUp || effect.effectType == EffectTypes::HpDown)
            text += "\n" + Utils::getLocalizedString("Seffect_hp") + Helper::formatNumber(effect.magnitude1 * 12);
        else
            text += "\n" + Utils::getLocalizedString("Seffect_magnitude") + Helper::formatNumber(effect.magnitude1);
    }
    text += "\n" + Utils::getLocalizedString("Seffect_duration") + number(effect.duration);
    return text;
}

void EffectsDisplay::onAddedToStage()
{
    _triggered = addEventListener(engine::display::Event::TRIGGERED, [this](engine::display::Event& event) {
        auto target = event.target();
        // Triggered events from anything that is not one of the icons are ignored.
        for (const auto& icon : _icons)
            if (icon == target) {
                onIconTriggered(icon->name());
                return;
            }
    });
}

void EffectsDisplay::update(const std::vector<model::Effect>& effects)
{
    _effects = effects;
    for (auto& icon : _icons)
        icon->removeFromParent(true);
    _icons.clear();
    // One pass per group, each with its own count, so stuns and other effects fill their rows
    // independently whatever their order in the list.
    for (bool stuns : {false, true}) {
        std::size_t placed = 0;
        for (std::size_t i = 0; i < _effects.size(); ++i) {
            const auto& effect = _effects[i];
            if ((effect.effectType == model::EffectTypes::Stun) != stuns)
                continue;
            const std::string texture = textureFor(effect);
            // Skipped without raising `placed`, so an effect with no picture leaves no gap.
            if (texture.empty()) {
                std::fprintf(stderr, "EffectsDisplay: no icon for effect kind '%s'\n", effect.effectType.c_str());
                continue;
            }
            const float column = float(placed % PerRow);
            const float row = float(placed / PerRow);
            // With rightEdge 760, the first stun stands at x 760 - 76 = 684. The seventh has
            // column 1 and row 1, so it stands at x 760 - 152 = 608, y 76.
            const float x = stuns ? rightEdge - (column + 1) * IconStep : column * IconStep;
            // Named by the index in _effects, not by `placed`, which restarts for each group.
            _icons.push_back(addButton(texture, x, row * IconStep, 1, std::to_string(i)));
            ++placed;
        }
    }
}

void EffectsDisplay::onIconTriggered(const std::string& name)
{
    const std::size_t index = std::stoul(name);
    if (index >= _effects.size() || !GameStage::popupManager)
        return;
    GameStage::popupManager->showPopup(describe(_effects[index]));
}
