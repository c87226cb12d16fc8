/*
 * Plays a countdown on a Clock timer in place of a video, and sends the reward status when it
 * reaches zero.
 */
#include "engine/device/RewardedVideoService.h"

namespace engine::device {

void StandInRewardedVideo::configure(const std::string&, const std::string&, const std::string&) {}

StandInRewardedVideo::~StandInRewardedVideo()
{
    // The tick captures `this`, so it is cut off before the timer is touched.
    _guard.revoke();
    if (_timer)
        _timer->stop();
}

void StandInRewardedVideo::playVideo(const std::string& zoneId, bool, bool)
{
    if (isPlaying())
        return;
    dispatchEvent(EVENT_COUNTDOWN, _seconds);
    _timer = Clock::instance().startTimer(1000, unsigned(_seconds), _guard.wrap([this, zoneId](Timer& timer) {
        // With 3 seconds, a count of 3 leaves 0: listeners get the final countdown first, then the
        // reward.
        int left = _seconds - int(timer.currentCount());
        dispatchEvent(EVENT_COUNTDOWN, left);
        if (left <= 0)
            dispatchEvent(EVENT_STATUS, std::string("V4VCReward|true|") + zoneId);
    }));
}

}
