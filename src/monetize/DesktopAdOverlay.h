#pragma once
#include "engine/core/Subscription.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

#include <memory>

namespace engine::device {
class RewardedVideoService;
}

// What the desktop's stand-ins for the ad services show: a small strip at the bottom
// of the stage while the banner is up, and a short countdown while the rewarded video
// "plays". It stays the stage's top child, above screens and popups.
class DesktopAdOverlay : public engine::display::Sprite {
public:
    static std::shared_ptr<DesktopAdOverlay> create(const std::shared_ptr<engine::device::RewardedVideoService>& video);

    bool isBannerShown() const { return _banner && _banner->visible(); }
    bool isVideoShown() const { return _video && _video->visible(); }

private:
    DesktopAdOverlay() = default;
    void build(const std::shared_ptr<engine::device::RewardedVideoService>& video);

    std::shared_ptr<engine::display::Sprite> _banner;
    std::shared_ptr<engine::display::Sprite> _video;
    std::shared_ptr<engine::display::TextField> _countdown;
    engine::Subscription _frame;
    engine::Subscription _videoCountdown;
};
