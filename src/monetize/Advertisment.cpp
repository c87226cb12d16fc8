/*
 * Passes banner requests to AdMober unless suspended, and turns the video service's status texts
 * into V4VC_EVENT. The constructor decides once whether video is available; showVideoAd() then
 * starts a view, and its result comes back later through onVideoStatus().
 */
#include "monetize/Advertisment.h"

#include "common/Helper.h"
#include "monetize/AdMober.h"

#include <cmath>

Advertisment::Advertisment(std::shared_ptr<engine::device::RewardedVideoService> video, std::string appId,
    std::string zoneId, std::function<unsigned()> heroLevel)
    : _video(std::move(video)), _appId(std::move(appId)), _zoneId(std::move(zoneId)), _heroLevel(std::move(heroLevel))
{
    if (_video && _video->isSupported()) {
        // Subscribed before configure(), so a status sent during configuration is not missed.
        _statusSubscription = _video->addEventListener(engine::device::RewardedVideoService::EVENT_STATUS,
            [this](const std::any& data) {
                // The pointer form of any_cast gives null for a payload of another type, which is
                // then ignored instead of throwing.
                if (auto code = std::any_cast<std::string>(&data))
                    onVideoStatus(*code);
            });
        _video->configure("1.0", _appId, _zoneId);
    } else {
        _videoDisabled = true;
    }
    Helper::statLog("Advertisment", std::string("_videoDisabled=") + (_videoDisabled ? "true" : "false"));
}

void Advertisment::show()
{
    if (!_suspended)
        AdMober::show();
}

void Advertisment::hide()
{
    if (!_suspended)
        AdMober::hide();
}

void Advertisment::setPositionCenter(bool centre)
{
    AdMober::setPositionCenter(centre);
}

void Advertisment::setSuspended(bool suspended)
{
    if (suspended) {
        // Calls AdMober directly, since hide() does nothing once _suspended is set. Requests made
        // while suspended are dropped, not queued; lifting the suspension shows the banner.
        AdMober::hide();
        _suspended = true;
    } else {
        _suspended = false;
        AdMober::show();
    }
}

void Advertisment::showVideoAd()
{
    // Also guards the null service, as _videoDisabled is set whenever _video is empty.
    if (_videoDisabled)
        return;
    if (!_video->isVideoReady(_zoneId)) {
        Helper::statLog("showVideoAd", "video unavaible=" + _zoneId);
        return;
    }
    _video->playVideo(_zoneId, false, false);
}

void Advertisment::onVideoStatus(const std::string& code)
{
    if (code.find("V4VCReward") == std::string::npos) {
        Helper::statLog("rewardedVideo", "event.code=" + code);
        return;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splits at each bar and keeps empty pieces: "V4VCReward|true|5" gives "V4VCReward" and "true"
    // here, and the last piece, "5", is added after the loop.
    for (std::size_t bar; (bar = code.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(code.substr(start, bar - start));
    fields.push_back(code.substr(start));
    if (fields.size() > 1 && fields[1] == "true") {
        Helper::statLog("v4vc success", "event.code=" + code);
        dispatchEvent(V4VC_EVENT);
    } else {
        Helper::statLog("v4vc failure", "event.code=" + code);
    }
}

unsigned Advertisment::amountForLevel(unsigned level)
{
    // Adding 0.5 before the floor rounds to the nearest whole: level 2 gives 282.84, so 283; level
    // 4 gives exactly 800.
    return unsigned(std::floor(std::pow(double(level), 1.5) * 100 + 0.5));
}

unsigned Advertisment::lastV4VCAmount() const
{
    // Without a level source the payout is that of level 1, which is 100.
    return amountForLevel(_heroLevel ? _heroLevel() : 1);
}
