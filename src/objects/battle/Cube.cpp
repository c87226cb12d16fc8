/*
 * Picks the die's armature by side and shows a face by stopping the body's child armature on it: 4
 * stops on "lbl4".
 */
#include "objects/battle/Cube.h"

#include "engine/anim/Bone.h"

#include <string>

Cube::Cube(bool isHero) : SimpleArmature(isHero ? HeroArmature : EnemyArmature), _isHero(isHero) {}

void Cube::roll(unsigned face)
{
    _face = face;
    if (!_armature)
        return;
    auto body = _armature->getBone("body");
    auto faces = body ? body->childArmature() : nullptr;
    if (faces)
        faces->gotoAndStop("lbl" + std::to_string(face), 0);
}
