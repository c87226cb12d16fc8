/*
 * Draws a banner strip along the bottom edge and a darkened full-stage countdown, both on one
 * layer that ignores touches. The strip follows the visibility reported by AdMober's service, and
 * the countdown follows events of the video service passed to create. A frame listener keeps the
 * layer above its siblings.
 */
#include "monetize/DesktopAdOverlay.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "engine/device/RewardedVideoService.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "globals/Consts.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "monetize/AdMober.h"

using namespace engine::display;

namespace {
constexpr float kBannerHeight = 22;
constexpr uint32_t kWood = 0x3A2A1C;
// In the player's language: the strip's word, and the countdown ({0}: seconds left).
constexpr const char* kBannerKey = "Sad_banner";
constexpr const char* kVideoKey = "Sad_video_countdown";

// Names the font and both text keys used below, so a new key or font here belongs in this list
// too.
const AssetNames::Registration assetNames("DesktopAdOverlay",
    {{AssetKind::Font, Assets::FontRumpelName}, {AssetKind::TextKey, kBannerKey}, {AssetKind::TextKey, kVideoKey}});
}

std::shared_ptr<DesktopAdOverlay> DesktopAdOverlay::create(const std::shared_ptr<engine::device::RewardedVideoService>& video)
{
    // The frame handler calls shared_from_this, which needs a shared_ptr owner, so the object gets
    // one before build runs.
    auto overlay = std::shared_ptr<DesktopAdOverlay>(new DesktopAdOverlay());
    overlay->build(video);
    return overlay;
}

void DesktopAdOverlay::build(const std::shared_ptr<engine::device::RewardedVideoService>& video)
{
    const float w = Consts::stageWidth;
    const float h = Consts::stageHeight;
    setTouchable(false);

    _banner = std::make_shared<Sprite>();
    _banner->addChild(std::make_shared<Quad>(w, 1, Palette::goldText));
    // The 1-pixel gold line plus this 21-pixel quad, moved down by 1, fill the 22-pixel strip
    // exactly.
    auto strip = _banner->addChild(std::make_shared<Quad>(w, kBannerHeight - 1, kWood));
    strip->setY(1);
    auto label = _banner->addChild(
        std::make_shared<TextField>(w, kBannerHeight, Utils::getLocalizedString(kBannerKey), Assets::FontRumpelName, 11, Palette::goldText));
    label->setHAlign(HAlign::Center);
    _banner->setY(h - kBannerHeight);
    // The callback below reports changes only, so the present state is read once here.
    _banner->setVisible(AdMober::service().isVisible());
    addChild(_banner);
    // Weak pointers let the callback outlive the strip: once it is gone, lock yields null and
    // nothing happens.
    std::weak_ptr<Sprite> weakBanner = _banner;
    std::weak_ptr<TextField> weakLabel = label;
    AdMober::service().onVisibilityChanged = [weakBanner, weakLabel](bool visible) {
        if (auto banner = weakBanner.lock())
            banner->setVisible(visible);
        // The language may have changed while the strip was away.
        if (auto words = weakLabel.lock(); words && visible)
            words->setText(Utils::getLocalizedString(kBannerKey));
    };

    // Added after the banner, so the shade also covers the strip.
    _video = std::make_shared<Sprite>();
    auto shade = _video->addChild(std::make_shared<Quad>(w, h, 0x000000));
    shade->setAlpha(0.75f);
    _countdown = _video->addChild(std::make_shared<TextField>(w, 60, "", Assets::FontRumpelName, 26, Palette::creamText));
    _countdown->setHAlign(HAlign::Center);
    _countdown->setY(h / 2 - 30);
    _video->setVisible(false);
    addChild(_video);
    if (video) {
        // A payload that is not an int leaves 0, which hides the shade; 3 shows it with "3" filled
        // in.
        _videoCountdown = video->addEventListener(engine::device::RewardedVideoService::EVENT_COUNTDOWN, [this](const std::any& data) {
            int left = 0;
            if (auto v = std::any_cast<int>(&data))
                left = *v;
            _video->setVisible(left > 0);
            _countdown->setText(Utils::subtituteLocalized(kVideoKey, left));
        });
    }

    // Screens and popups join the stage after us: stay on top.
    _frame = addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (auto container = parent()) {
            auto self = shared_from_this();
            // Reorders only when needed: among 5 children, index 4 is already on top.
            if (container->getChildIndex(*self) != int(container->numChildren()) - 1)
                container->setChildIndex(self, container->numChildren() - 1);
        }
    });
}
