/*
 * Wraps one shared banner service and remembers whether the banner was asked for, so repeated
 * show() calls stop here. init() comes first, because show() passes on the unit id stored there.
 */
#include "monetize/AdMober.h"

engine::device::BannerAdService& AdMober::service()
{
    static engine::device::BannerAdService banner;
    return banner;
}

void AdMober::init(const std::string& adUnitId)
{
    _adUnitId = adUnitId;
    service().start(adUnitId);
}

void AdMober::show()
{
    if (_shown)
        return;
    service().hide();
    service().showAdaptiveBottom(_adUnitId);
    _shown = true;
}

void AdMober::hide()
{
    service().hide();
    _shown = false;
}

void AdMober::reset()
{
    _shown = false;
    _adUnitId.clear();
    service() = engine::device::BannerAdService();
}
