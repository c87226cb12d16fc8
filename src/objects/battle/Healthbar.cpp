/*
 * Shows a health ratio by sliding the bar picture sideways inside a fixed clip; until that picture
 * exists the ratio is only stored, and it sets the bar's first place.
 */
#include "objects/battle/Healthbar.h"

#include "Assets.h"
#include "engine/display/Tween.h"

#include <cstdio>

namespace {

std::shared_ptr<engine::display::Image> pictureOrNone(const std::string& name)
{
    auto texture = Assets::getTexture(name);
    if (!texture) {
        std::fprintf(stderr, "Healthbar: no picture %s\n", name.c_str());
        return nullptr;
    }
    return std::make_shared<engine::display::Image>(texture);
}

}

Healthbar::Healthbar(bool isLeft) : _isLeft(isLeft) {}

float Healthbar::barXFor(double ratio) const
{
    // At a ratio of 0.25 the left bar rests at -0.75 * 396 = -297 and the right one at 297; at 1
    // both rest at 0.
    return float(_isLeft ? (ratio - 1) * Travel : (1 - ratio) * Travel);
}

void Healthbar::onAddedToStage()
{
    const std::string side = _isLeft ? "hero" : "enemy";
    setClipRect(engine::render::Rectangle{0, 0, ClipWidth, ClipHeight});
    _bar = pictureOrNone("battle/" + side + "_healthbar_bar");
    if (_bar) {
        _bar->setX(barXFor(_ratio));
        addChild(_bar);
    }
    if (auto border = pictureOrNone("battle/" + side + "_healthbar_border"))
        addChild(border);
}

void Healthbar::setHealthRatio(double ratio)
{
    _ratio = ratio;
    if (!_bar)
        return;
    auto& juggler = engine::display::Juggler::instance();
    // Without this an unfinished slide would compete with the new one for x.
    juggler.removeTweens(_bar.get());
    juggler.tween(_bar, SlideSeconds, {{"x", barXFor(ratio)}}, engine::display::Transition::EaseInOut);
}
