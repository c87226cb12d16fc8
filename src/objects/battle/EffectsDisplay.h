#pragma once
#include "base/SpriteAddedToStage.h"
#include "model/Effect.h"

#include <memory>
#include <string>
#include <vector>

// The row of effect icons: the dice and stat effects from the left, the stuns from the
// right, five to a row. A tap on an icon tells what the effect does in a popup. Shown
// in battle and, at half size, on the map.
class EffectsDisplay : public SpriteAddedToStage {
public:
    static constexpr float IconStep = 76;
    static constexpr std::size_t PerRow = 5;

    // Where the right group's rows end (the left group's start at 0); room for a full
    // row of each group side by side unless the screen narrows it.
    float rightEdge = 2 * IconStep * PerRow;

    void onAddedToStage() override;

    void update(const std::vector<model::Effect>& effects);

    // The picture of an effect; empty when its kind has none.
    static std::string textureFor(const model::Effect& effect);
    // What the popup says about an effect.
    static std::string describe(const model::Effect& effect);

    const std::vector<model::Effect>& effects() const { return _effects; }
    const std::vector<std::shared_ptr<engine::display::Button>>& icons() const { return _icons; }

private:
    void onIconTriggered(const std::string& name);

    std::vector<model::Effect> _effects;
    std::vector<std::shared_ptr<engine::display::Button>> _icons;
    engine::Subscription _triggered;
};
