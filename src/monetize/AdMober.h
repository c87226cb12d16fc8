#pragma once
#include "engine/device/BannerAdService.h"

#include <string>

// The banner, as one static wrapper over the banner-ad service: started first thing at
// start-up, shown at the bottom in the full-width size, asked only when its state changes.
class AdMober {
public:
    AdMober() = delete;

    static void init(const std::string& adUnitId);
    static void show();
    static void hide();
    static void setPositionCenter(bool centre) {}
    static bool isShown() { return _shown; }

    static engine::device::BannerAdService& service();
    // Back to a fresh, unstarted service (tests).
    static void reset();

private:
    static inline bool _shown = false;
    static inline std::string _adUnitId;
};
