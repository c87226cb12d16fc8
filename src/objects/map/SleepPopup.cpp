/*
 * Plays a sleep loop for a random rest and calls back when the time is up. Call show after adding
 * the popup to the stage, since adding hides it; clear ends the loop and hides it again.
 */
#include "objects/map/SleepPopup.h"

#include "common/AssetNames.h"
#include "common/Helper.h"

#include <cmath>
#include <utility>

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("SleepPopup", {
    {AssetKind::DataSet, "sleep_interface"},
    {AssetKind::Armature, SleepPopup::ARMATURE},
    {AssetKind::Movement, SleepPopup::SLEEP, SleepPopup::ARMATURE},
});

}

SleepPopup::SleepPopup() : SimpleArmature(ARMATURE)
{
    setScale(0.5f);
    setName("sleep");
}

void SleepPopup::onAddedToStage()
{
    SimpleArmature::onAddedToStage();
    setVisible(false);
}

void SleepPopup::show(std::function<void()> onDone)
{
    setVisible(true);
    playLoop(SLEEP);
    // 1 to 5 with halves up: the ends half as likely as the middle.
    _seconds = static_cast<unsigned>(std::floor(Helper::randomBounds(1, 4) + 0.5));
    // The guard ties the callback to this popup's life; clear leaves the delay running, so onDone
    // can still come after it.
    Helper::delay(_seconds * 1000.0, _guard.wrap(std::move(onDone)));
}

void SleepPopup::clear()
{
    if (_armature && _armature->animation().hasMovementRunning())
        _armature->stop();
    setVisible(false);
}

}
