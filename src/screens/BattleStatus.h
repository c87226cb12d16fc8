#pragma once
#include <memory>

namespace engine::display {
class TextField;
}
namespace model::battle {
class BattleModel;
}
class EffectsDisplay;
class Healthbar;
class SpriteAddedToStage;

// The state of both sides above the battle field: the health bars, the status texts
// (the hero's health, the monster's name and health) over their shadows, and the row
// of the hero's effect icons. It shows what the battle holds whenever it is told to;
// the battle screen places its parts in its own building order.
class BattleStatus {
public:
    explicit BattleStatus(std::shared_ptr<model::battle::BattleModel> battle);

    // Adds the two bars and the four texts to the screen, on top of what is there.
    void addBars(SpriteAddedToStage& screen);
    // Adds the row of effect icons, on top of what is there.
    void addEffects(SpriteAddedToStage& screen);

    // Texts and bars from the fighters' health, then the effect icons.
    void update();
    // The effect icons from the hero's effects in the battle.
    void updateEffects();

    const std::shared_ptr<Healthbar>& healthbar(bool hero) const { return hero ? _heroBar : _enemyBar; }
    const std::shared_ptr<engine::display::TextField>& text(bool hero) const { return hero ? _heroText : _enemyText; }
    const std::shared_ptr<EffectsDisplay>& effects() const { return _effects; }

private:
    std::shared_ptr<model::battle::BattleModel> _battle;
    std::shared_ptr<Healthbar> _heroBar, _enemyBar;
    std::shared_ptr<engine::display::TextField> _heroText, _enemyText, _heroShadow, _enemyShadow;
    std::shared_ptr<EffectsDisplay> _effects;
};
