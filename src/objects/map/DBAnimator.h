#pragma once
#include "engine/core/LifeGuard.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::anim {
class Armature;
}

namespace objects::map {

// Plays an armature's movements one after another, round and round, with a short
// cross-fade, until told to stop; the movement running then is played out, and the
// stop callback follows its end. The map die tumbles its faces with one.
class DBAnimator {
public:
    explicit DBAnimator(std::shared_ptr<engine::anim::Armature> armature);

    // Milliseconds between two movements.
    double delay = 0;

    void play();
    void stop(std::function<void()> onStopped = {});
    bool isPlaying() const { return _isPlaying; }

private:
    void animate();
    void onComplete();

    std::shared_ptr<engine::anim::Armature> _armature;
    bool _isPlaying = false;
    bool _listening = false;
    std::string _lastPlayed;
    std::function<void()> _onStopped;
    engine::Subscription _completeListener;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
