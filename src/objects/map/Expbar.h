#pragma once
#include "base/SpriteAddedToStage.h"

namespace objects::map {

// The HUD's experience bar: the bar picture seen through a clip that grows from the
// left with the ratio (168 x 12 in the bar's own units).
class Expbar : public SpriteAddedToStage {
public:
    static constexpr float barWidth = 168;
    static constexpr float barHeight = 12;

    void onAddedToStage() override;
    // Ratios outside 0 to 1 are held at the ends.
    void setRatio(double ratio);
    double ratio() const { return _ratio; }

private:
    double _ratio = 0;
};

}
