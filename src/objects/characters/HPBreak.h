#pragma once
#include "base/SimpleArmature.h"
#include "engine/core/LifeGuard.h"

#include <functional>
#include <memory>

namespace engine::display {
class RenderTexture;
}

// The damage number that floats off a figure: the amount is drawn into a small picture
// that rides the armature's number bone for one movement.
class HPBreak : public SimpleArmature {
public:
    static constexpr const char* HeroArmature = "hero_hp_container";
    static constexpr const char* EnemyArmature = "enemy_hp_container";
    static constexpr const char* NumberBone = "Слой 2";
    static constexpr uint32_t Colour = 0xF07025;

    explicit HPBreak(bool isHero);

    void show(double amount, std::function<void()> onDone = {});

    bool isHero() const { return _isHero; }
    // The text of the number now showing; empty between movements.
    const std::string& shownText() const { return _text; }
    static std::string textFor(double amount);

private:
    void putOnBone(const std::shared_ptr<engine::display::DisplayObject>& display);

    bool _isHero;
    std::string _text;
    std::shared_ptr<engine::display::RenderTexture> _picture;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
