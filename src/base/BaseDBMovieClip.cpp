/*
 * Plays movements on one armature and passes its events to callbacks kept in the clip. The play
 * methods store the callbacks, and the two listeners call them when the armature reports
 * completion or a frame label. Callbacks may start another movement or release the clip, so the
 * handlers guard against both.
 */
#include "base/BaseDBMovieClip.h"

#include "common/Helper.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Error.h"

#include <utility>

using engine::anim::Armature;

void BaseDBMovieClip::onAddedToStage()
{
    SpriteAddedToStage::onAddedToStage();
    attachListeners();
}

void BaseDBMovieClip::releaseArmatureLater()
{
    // _armature is emptied first, so a second call does nothing and later plays find no armature.
    // The delayed call captures the armature, not the clip, which may be gone after 100 ms.
    if (auto armature = std::exchange(_armature, nullptr)) {
        engine::anim::WorldClock::instance().remove(armature.get());
        armature->stop();
        removeChild(armature);
        Helper::delay(100, [armature] { armature->dispose(); });
    }
}

void BaseDBMovieClip::attachListeners()
{
    // Without an armature nothing is marked as attached, so the next play tries again. This lets a
    // subclass set _armature after the clip is on stage.
    if (_listenersAttached || !_armature)
        return;
    _listenersAttached = true;
    _completeListener = _armature->addEventListener(Armature::EVENT_COMPLETE, [this](engine::display::Event&) { onComplete(); });
    _labelListener = _armature->addEventListener(Armature::EVENT_FRAME_LABEL,
        [this](engine::display::Event& e) { onLabel(std::any_cast<std::string>(e.data())); });
}

void BaseDBMovieClip::onComplete()
{
    // The callback may drop the last outside reference to this clip. It is also taken out before
    // the call, so one that it stores through play is not erased.
    auto keepAlive = shared_from_this();
    if (auto callback = std::exchange(_pendingComplete, {}))
        callback();
}

void BaseDBMovieClip::onLabel(const std::string& label)
{
    if (!_pendingLabel)
        return;
    auto keepAlive = shared_from_this();
    // Calling a copy keeps the running function alive if it is replaced. If the generation is 4
    // and the callback calls playByLabels, it becomes 5; a true answer then no longer clears the
    // new callback.
    unsigned generation = _labelGeneration;
    auto callback = _pendingLabel;
    // A callback that set a new one keeps the new one, whatever it answers.
    if (callback(label) && generation == _labelGeneration)
        _pendingLabel = {};
}

void BaseDBMovieClip::play(const std::string& movement, Callback onComplete, float fadeSeconds)
{
    // The current movement stops even if the new one is unknown. For a known one, an empty
    // onComplete discards the earlier pending callback, unlike in playByLabels.
    attachListeners();
    if (_armature)
        _armature->stop();
    if (!_armature || !_armature->animation().hasMovement(movement)) {
        if (onComplete)
            onComplete();
        return;
    }
    _pendingComplete = std::move(onComplete);
    _armature->play(movement, fadeSeconds);
}

void BaseDBMovieClip::stop()
{
    if (_armature && _armature->animation().hasMovementRunning())
        _armature->stop();
}

void BaseDBMovieClip::playByLabels(const std::string& movement, LabelCallback onLabel, Callback onComplete,
    float fadeSeconds, float duration)
{
    attachListeners();
    if (!_armature || !_armature->animation().hasMovement(movement))
        return;
    if (onComplete)
        _pendingComplete = std::move(onComplete);
    _pendingLabel = std::move(onLabel);
    ++_labelGeneration;
    _armature->play(movement, fadeSeconds, duration);
}

void BaseDBMovieClip::playLoop(const std::string& movement, float duration)
{
    attachListeners();
    // The last 0 asks for endless looping. Pending callbacks are left as they are.
    if (_armature)
        _armature->play(movement, 0, duration, 0);
}

std::shared_ptr<engine::anim::Bone> BaseDBMovieClip::getBone(const std::string& bonePath)
{
    // A clip without an armature raises the same error as a missing bone.
    auto bone = _armature ? _armature->getBoneByPath(bonePath) : nullptr;
    if (!bone)
        throw engine::Error("No bone " + bonePath);
    return bone;
}

void BaseDBMovieClip::setSlotDisplay(const std::string& bonePath, std::shared_ptr<DisplayObject> display)
{
    auto bone = getBone(bonePath);
    // The old display is disposed of, so callers must not reuse it. Passing the one already shown
    // spares it, and null empties the slot.
    if (auto shown = bone->display(); shown && shown != display) {
        shown->removeFromParent();
        shown->dispose();
    }
    bone->setDisplay(std::move(display));
    // The owner goes on moving: a stopped one loops what it showed last.
    auto owner = bone->armature();
    if (owner && !owner->animation().isPlaying() && owner->animation().hasMovementRunning())
        owner->play(owner->animation().currentMovement(), 0, -1, 0);
}
