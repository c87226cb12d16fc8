#pragma once
#include "engine/device/RewardedVideoService.h"
#include "monetize/IAdverisment.h"

#include <functional>
#include <memory>

// The working ad layer: the banner through AdMober, suspended around the tutorial,
// and the rewarded video whose completed view is announced by V4VC_EVENT.
class Advertisment : public engine::EventDispatcher, public IAdverisment {
public:
    // `heroLevel` gives the level of the player's hero when the payout is asked.
    Advertisment(std::shared_ptr<engine::device::RewardedVideoService> video, std::string appId, std::string zoneId,
        std::function<unsigned()> heroLevel);

    void show() override;
    void hide() override;
    void setPositionCenter(bool centre) override;
    void setSuspended(bool suspended) override;
    void showVideoAd() override;
    engine::EventDispatcher* eventDispatcher() override { return this; }
    unsigned lastV4VCAmount() const override;
    bool videoEnabled() const override { return !_videoDisabled; }

    bool isSuspended() const { return _suspended; }
    // round(level ^ 1.5 * 100), halves up.
    static unsigned amountForLevel(unsigned level);

private:
    void onVideoStatus(const std::string& code);

    std::shared_ptr<engine::device::RewardedVideoService> _video;
    std::string _appId;
    std::string _zoneId;
    std::function<unsigned()> _heroLevel;
    bool _suspended = false;
    bool _videoDisabled = false;
    engine::Subscription _statusSubscription;
};
