/*
 * Plays an armature's movements one after another, in their listed order and round again, until
 * told to stop. Each completion event leads to the next movement, directly or after a delay.
 * Stopping only clears a flag: the running movement is left to finish, and the stop callback
 * follows from there.
 */
#include "objects/map/DBAnimator.h"

#include "common/Helper.h"
#include "engine/anim/Armature.h"

#include <algorithm>
#include <utility>

namespace objects::map {

DBAnimator::DBAnimator(std::shared_ptr<engine::anim::Armature> armature) : _armature(std::move(armature)) {}

void DBAnimator::play()
{
    _isPlaying = true;
    // The flag keeps a repeated play from adding a second listener, which would advance twice per
    // completion.
    if (_armature && !_listening) {
        _listening = true;
        _completeListener = _armature->addEventListener(engine::anim::Armature::EVENT_COMPLETE,
            [this](engine::display::Event&) { onComplete(); });
    }
    animate();
}

// Replaces any callback still waiting from an earlier stop.
void DBAnimator::stop(std::function<void()> onStopped)
{
    _isPlaying = false;
    _onStopped = std::move(onStopped);
}

void DBAnimator::animate()
{
    if (!_armature)
        return;
    const auto names = _armature->movementNames();
    if (names.empty())
        return;
    std::size_t next = 0;
    if (!_lastPlayed.empty()) {
        auto at = std::find(names.begin(), names.end(), _lastPlayed);
        // With three movements, index 1 leads to 2 and index 2 to (2 + 1) % 3 = 0. A name no
        // longer in the list starts again from the first.
        next = at == names.end() ? 0 : (static_cast<std::size_t>(at - names.begin()) + 1) % names.size();
    }
    if (_isPlaying) {
        _lastPlayed = names[next];
        // Reached when stop came during the delay between two movements: the pending call plays
        // nothing and reports the stop instead.
        _armature->play(_lastPlayed, 0.2f);
    } else if (_onStopped) {
        std::exchange(_onStopped, {})();
    }
}

void DBAnimator::onComplete()
{
    if (!_isPlaying) {
        _completeListener.reset();
        _listening = false;
        if (auto callback = std::exchange(_onStopped, {}))
            callback();
        return;
    }
    if (delay <= 0) {
        animate();
        return;
    }
    // The guard ties the delayed call to this animator, which may be destroyed before the delay
    // ends.
    Helper::delay(delay, _guard.wrap([this] { animate(); }));
}

}
