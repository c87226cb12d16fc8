#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>

// One of the two health bars: the hero's on the left empties towards the left, the
// monster's on the right towards the right. The bar picture slides under a clip.
class Healthbar : public SpriteAddedToStage {
public:
    static constexpr float ClipWidth = 398;
    static constexpr float ClipHeight = 16;
    static constexpr float Travel = 396;
    static constexpr double SlideSeconds = 0.5;

    explicit Healthbar(bool isLeft);

    void onAddedToStage() override;

    double healthRatio() const { return _ratio; }
    void setHealthRatio(double ratio);

    bool isLeft() const { return _isLeft; }
    // Null when the picture is missing from the atlas (the bar then shows nothing).
    const std::shared_ptr<engine::display::Image>& bar() const { return _bar; }
    // Where the bar picture rests at a ratio.
    float barXFor(double ratio) const;

private:
    bool _isLeft;
    double _ratio = 1;
    std::shared_ptr<engine::display::Image> _bar;
};
