#pragma once
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LifeGuard.h"

#include <memory>
#include <string>

namespace engine::device {

// The rewarded-video service. It reports its results as status texts through the
// event EVENT_STATUS (data: std::string code). The desktop has no such service: it is a
// device without one (NoRewardedVideo). For trying the ad layer's calls a developer may
// ask for the stand-in, which plays a short countdown (drawn by whoever listens to
// EVENT_COUNTDOWN) and reports "V4VCReward|true|ZONE" when the countdown completes.
class RewardedVideoService : public EventDispatcher {
public:
    static inline const std::string EVENT_STATUS = "status";
    static inline const std::string EVENT_COUNTDOWN = "countdown";  // data: int seconds left; 0 at the end

    virtual bool isSupported() const = 0;
    virtual void configure(const std::string& version, const std::string& appId, const std::string& zoneId) = 0;
    virtual bool isVideoReady(const std::string& zoneId) const = 0;
    virtual void playVideo(const std::string& zoneId, bool dialogBefore, bool dialogAfter) = 0;
};

// A device without the service: nothing is supported, nothing ever plays or reports.
class NoRewardedVideo : public RewardedVideoService {
public:
    bool isSupported() const override { return false; }
    void configure(const std::string&, const std::string&, const std::string&) override {}
    bool isVideoReady(const std::string&) const override { return false; }
    void playVideo(const std::string&, bool, bool) override {}
};

class StandInRewardedVideo : public RewardedVideoService {
public:
    explicit StandInRewardedVideo(int seconds = 3) : _seconds(seconds) {}
    ~StandInRewardedVideo() override;

    bool isSupported() const override { return true; }
    void configure(const std::string& version, const std::string& appId, const std::string& zoneId) override;
    bool isVideoReady(const std::string& zoneId) const override { return !_timer || !_timer->isRunning(); }
    void playVideo(const std::string& zoneId, bool dialogBefore, bool dialogAfter) override;
    bool isPlaying() const { return _timer && _timer->isRunning(); }

private:
    int _seconds;
    std::shared_ptr<Timer> _timer;
    LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
