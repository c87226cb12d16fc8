#pragma once
#include "common/scroll/ScrollableContainer.h"

// The valley behind the teleport's towns: the same picture on every page. It has no
// drag of its own; the town strip moves it, a sixth as far as itself.
class TeleportScrollBG : public ScrollableContainer {
public:
    static constexpr float kPageWidth = 959;

    TeleportScrollBG();
    // No drag controller: the town strip drives this one.
    void onAddedToStage() override {}

protected:
    void fillSprite(double offset, engine::display::Sprite& page) override;
};
