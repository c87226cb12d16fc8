/*
 * Shows a picture whose height is worked out afresh from the clock on each frame, so uneven frames
 * add no drift. Changing the base height moves it at once, without waiting for the next frame.
 */
#include "objects/teleport/Ankh.h"

#include "common/AssetNames.h"
#include "engine/core/Clock.h"

#include <cmath>

using namespace engine::display;

namespace {
const AssetNames::Registration assetNames("Ankh", {{AssetKind::Texture, "teleport/ankh"}});
}

Ankh::Ankh()
{
    setTouchable(false);
    updatePosition();
}

void Ankh::onAddedToStage()
{
    addImage("teleport/ankh");
    _frameListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { updatePosition(); });
}

void Ankh::setShiftY(double value)
{
    _shiftY = value;
    updatePosition();
}

void Ankh::updatePosition()
{
    const double t = engine::Clock::instance().now();
    setY(static_cast<float>(_shiftY + std::cos(t * kRatePerMs) * kSwing));
}

void Ankh::dispose()
{
    // The listener captures this, so it goes before the base is disposed.
    _frameListener.reset();
    SpriteAddedToStage::dispose();
}
