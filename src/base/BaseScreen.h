#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/LifeGuard.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ScenarioOverlay;

// The common base of the screens: a screen builds itself in onAddedToStage, keeps what
// it listens to with `keep` and wraps what it defers with `guarded`. The screen manager
// holds the active screen as one, and the asset tables pick a screen's assets by its
// class. Once a screen is built, the developers' loading test hears of it by the
// screen's class name.
//
// `dispose` takes a screen down in one order: its kept subscriptions end and its guard
// is revoked first, so no listener or late callback reaches it from then on; then the
// screen's own `onDispose` lets go of what it built; then the display tree goes. A
// screen is disposed before it is dropped (the screen manager does so).
class BaseScreen : public SpriteAddedToStage {
public:
    BaseScreen();
    void dispose() override;

protected:
    // Keeps a listener connected until dispose.
    void keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    // A delayed callback (a timer, a popup's answer, the end of an animation) that does
    // nothing once the screen is disposed or gone.
    template <class Fn>
    auto guarded(Fn fn) const
    {
        return _guard.wrap(std::move(fn));
    }
    // For a chain of callbacks whose later steps run whether or not the screen is still
    // up: it tells them whether they may touch it.
    engine::LifeGuard::Watch watch() const { return _guard.watch(); }

    // The screen's own teardown, after its listeners and late callbacks have ended.
    virtual void onDispose() {}

    // --- pieces that several screens share ---
    // Lays the tutorial overlay on top of a screen drawn at half scale: the overlay takes
    // the screen's scale (the map, drawn unscaled, keeps the overlay's own half scale).
    std::shared_ptr<ScenarioOverlay> addScenarioOverlay();
    // Calls `refresh` whenever a rewarded video has paid its gold, for as long as the
    // subscription lives; empty where the ad layer sends no such event.
    static engine::Subscription onVideoPaid(std::function<void()> refresh);

private:
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _builtListener;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
