#pragma once
#include "base/SpriteAddedToStage.h"

// The marker over the selected town on the teleport strip: an ankh that bobs 15 units
// up and down around its base height, one swing about every 3.14 s, in step with the
// one clock. A base height of -1000 puts it out of sight.
class Ankh : public SpriteAddedToStage {
public:
    static constexpr double kHidden = -1000;
    static constexpr double kSwing = 15;
    static constexpr double kRatePerMs = 0.002;

    Ankh();
    void onAddedToStage() override;
    void dispose() override;

    double shiftY() const { return _shiftY; }
    void setShiftY(double value);
    // y = shiftY + cos(t x 0.002) x 15, t the clock's time in ms.
    void updatePosition();

private:
    double _shiftY = kHidden;
    engine::Subscription _frameListener;
};
