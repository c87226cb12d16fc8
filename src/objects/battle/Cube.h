#pragma once
#include "base/SimpleArmature.h"

// One battle die: the hero's or the enemy's armature, whose body holds one movement per
// face ("lbl1".."lbl6").
class Cube : public SimpleArmature {
public:
    static constexpr const char* HeroArmature = "UI/battle/cubes/battle_cube";
    static constexpr const char* EnemyArmature = "UI/battle/cubes/battle_cube_enemy";

    explicit Cube(bool isHero);

    bool isHero() const { return _isHero; }
    // Puts the body on the face and holds it there; the face stays through the
    // rolling and throwing movements.
    void roll(unsigned face);
    unsigned face() const { return _face; }

private:
    bool _isHero;
    unsigned _face = 0;
};
