#include "objects/map/Expbar.h"

#include "common/AssetNames.h"

#include <algorithm>
#include <cmath>

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("Expbar", {{AssetKind::Texture, "interface/expbar"}});

}

void Expbar::onAddedToStage()
{
    addImage("interface/expbar");
    setRatio(_ratio);
}

void Expbar::setRatio(double ratio)
{
    // A save may hold more experience than the next level needs, or the need may be 0.
    _ratio = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.0;
    setClipRect(engine::display::Rectangle{0, 0, static_cast<float>(barWidth * _ratio), barHeight});
}

}
