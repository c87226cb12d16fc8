/*
 * Stays invisible until a number is shown, then renders the amount into a texture, hangs it on a
 * bone and plays the movement for the hero or the enemy. When the movement ends, the bone, texture
 * and text are cleared before the caller is told.
 */
#include "objects/characters/HPBreak.h"

#include "Assets.h"
#include "base/persistent/FieldTable.h"
#include "engine/anim/Bone.h"
#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextField.h"


HPBreak::HPBreak(bool isHero) : SimpleArmature(isHero ? HeroArmature : EnemyArmature), _isHero(isHero)
{
    setVisible(false);
}

std::string HPBreak::textFor(double amount)
{
    return "-" + persistent::numberText(amount);
}

void HPBreak::putOnBone(const std::shared_ptr<engine::display::DisplayObject>& display)
{
    auto bone = _armature ? _armature->getBone(NumberBone) : nullptr;
    if (bone)
        bone->setDisplay(display);
}

void HPBreak::show(double amount, std::function<void()> onDone)
{
    setVisible(true);
    _text = textFor(amount);
    // The field can be a local because its pixels are copied into the texture, whose 125 x 52 size
    // rounds the field up to whole units.
    engine::display::TextField field(124, 51.55f, _text, Assets::FontRumpelBorderName, 35, Colour);
    _picture = engine::display::RenderTexture::create(125, 52);
    if (_picture) {
        _picture->draw(field);
        putOnBone(std::make_shared<engine::display::Image>(_picture));
    }
    auto clear = _guard.wrap([this] {
        putOnBone(nullptr);
        _picture.reset();
        _text.clear();
    });
    play(_isHero ? "HERO_HP" : "ENEMY_HP", [clear, onDone = std::move(onDone)]() mutable {
        // Clearing comes first so that a callback which shows the next number does not have its
        // new picture wiped.
        clear();
        if (onDone)
            onDone();
    });
}
