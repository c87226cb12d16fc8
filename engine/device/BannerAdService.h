#pragma once
#include <functional>
#include <string>

namespace engine::device {

// The banner-ad service. The desktop has none: this stand-in shows no advertisement, it
// only records whether a banner is asked to be up and counts the requests, so that
// callers can be checked. Only a developer's run paints it (a small strip at the bottom
// of the stage, through onVisibilityChanged).
class BannerAdService {
public:
    void start(const std::string& adUnitId) { _started = true; }
    void showAdaptiveBottom(const std::string& adUnitId)
    {
        ++showRequests;
        setVisible(true);
    }
    void hide() { setVisible(false); }
    bool isVisible() const { return _visible; }
    bool isStarted() const { return _started; }

    std::function<void(bool visible)> onVisibilityChanged;
    int showRequests = 0;

private:
    void setVisible(bool visible)
    {
        if (visible == _visible)
            return;
        _visible = visible;
        if (onVisibilityChanged)
            onVisibilityChanged(visible);
    }
    bool _started = false;
    bool _visible = false;
};

// Install attribution and analytics: on the desktop they are started with their keys
// and do nothing else.
class AnalyticsServices {
public:
    void startAttribution(const std::string& key) { _attributionStarted = true; }
    void startAnalytics(const std::string& key, const std::string& appVersion) { _analyticsStarted = true; }
    bool isAttributionStarted() const { return _attributionStarted; }
    bool isAnalyticsStarted() const { return _analyticsStarted; }

private:
    bool _attributionStarted = false;
    bool _analyticsStarted = false;
};

}
