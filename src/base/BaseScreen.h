#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>

class ScenarioOverlay;

// The common base of the screens: a screen builds itself in onAddedToStage and lets go
// of its listeners in dispose. The screen manager holds the active screen as one, and
// the asset tables pick a screen's assets by its class. Once a screen is built, the
// developers' loading test hears of it by the screen's class name.
class BaseScreen : public SpriteAddedToStage {
public:
    BaseScreen();

protected:
    // --- pieces that several screens share ---
    // Lays the tutorial overlay on top of a screen drawn at half scale: the overlay takes
    // the screen's scale (the map, drawn unscaled, keeps the overlay's own half scale).
    std::shared_ptr<ScenarioOverlay> addScenarioOverlay();
    // Calls `refresh` whenever a rewarded video has paid its gold, for as long as the
    // subscription lives; empty where the ad layer sends no such event.
    static engine::Subscription onVideoPaid(std::function<void()> refresh);

private:
    engine::Subscription _builtListener;
};
