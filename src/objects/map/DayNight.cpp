/*
 * Keeps the sky animation and the model's hour moving by turning hours into seconds of the
 * armature's first movement. On show the sky is placed from the model's hour and stopped. Later
 * runs resume it from there at a time scale, and appendDuration changes the model alone.
 */
#include "objects/map/DayNight.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "model/MainModel.h"

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("DayNight", {
    {AssetKind::DataSet, "day-night3"},
    {AssetKind::Armature, "day_night"},
});

}

DayNight::DayNight() : SimpleArmature("day_night") {}

void DayNight::appendDuration(double seconds)
{
    // One second of walking is 24 / 20 * 0.15 = 0.18 hours, so a walk of 10 s adds 1.8 hours.
    if (Game::mainModel)
        Game::mainModel->setHour(Game::mainModel->hour() + seconds * hoursPerWalkSecond);
}

std::string DayNight::firstMovement() const
{
    if (!_armature)
        return {};
    auto names = _armature->movementNames();
    return names.empty() ? std::string() : names.front();
}

void DayNight::onAddedToStage()
{
    SimpleArmature::onAddedToStage();
    if (_armature)
        if (float seconds = _armature->animation().movementDuration(firstMovement()); seconds > 0)
            _duration = seconds;
    advanceHoursImmediate(Game::mainModel ? Game::mainModel->hour() : 0);
}

void DayNight::playWithScale(double scale)
{
    if (!_armature || firstMovement().empty())
        return;
    auto& animation = _armature->animation();
    // Started only when no movement is running, since starting it again would lose the sky's
    // present position.
    if (!animation.hasMovementRunning())
        _armature->play(firstMovement(), 0, -1, 0);
    animation.setTimeScale(static_cast<float>(scale));
    animation.resume();
}

void DayNight::advanceHoursImmediate(double hours)
{
    playWithScale(1);
    if (!_armature)
        return;
    // Six hours are 6 / 24 * 20 = 5 s of sky. The movement must already be running at scale 1,
    // which the call above sees to.
    _armature->advanceTime(static_cast<float>(hours / 24 * skySeconds));
    _armature->stop();
}

void DayNight::advanceHours(double hours, double milliseconds)
{
    if (Game::mainModel)
        Game::mainModel->setHour(Game::mainModel->hour() + hours);
    // The scale fits the stretch of sky into the given time: with a 20 s movement, 6 hours in 1000
    // ms give 6 / 24 * 20 * 1000 / 1000 = 5. The time must not be zero.
    playWithScale(hours / 24 * _duration * 1000 / milliseconds);
    Helper::delay(milliseconds, _guard.wrap([this] { stop(); }));
}

}
