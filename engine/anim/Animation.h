#pragma once
#include "engine/anim/DataSet.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

// The pose an armature shows: one local transform per bone, one state per slot.
struct Pose {
    std::vector<Transform> bones;
    std::vector<SlotState> slots;

    static Pose setup(const ArmatureData& data);
};

// The play head of one armature: which movement runs, where it stands, how it fades in
// from the pose shown before, and the labels and completion it passes. It knows no
// display; the armature reads `pose()` after each advance and sends `takeEvents()`.
class Animation {
public:
    struct Event {
        enum class Kind { Label, Complete };
        Kind kind;
        std::string name;  // the label, or the completed movement
    };

    explicit Animation(std::shared_ptr<const ArmatureData> data);

    // Movements
    bool hasMovement(const std::string& name) const;
    std::vector<std::string> movementNames() const;
    float movementDuration(const std::string& name) const;  // seconds; -1 when there is none

    // Playing. `play` answers false (and changes nothing) for an unknown movement.
    // `duration` above 0 stretches one cycle; `loop` -1 keeps the movement's own count.
    bool play(const std::string& name, float fadeSeconds = 0, float duration = -1, int loop = -1);
    void stop() { _isPlaying = false; }
    void resume();
    bool gotoAndStop(const std::string& name, float seconds);
    void setTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float timeScale() const { return _timeScale; }

    bool isPlaying() const { return _isPlaying; }
    bool isCompleted() const { return _isCompleted; }
    bool hasMovementRunning() const { return _movement != nullptr; }
    const std::string& currentMovement() const;
    // Seconds played in the current movement, all cycles together (its own time scale).
    float elapsed() const { return _elapsed; }

    // Moves the play head by `seconds` of the world clock.
    void advance(float seconds);
    const Pose& pose() const { return _pose; }
    std::vector<Event> takeEvents();

private:
    float cycleLength() const;
    void collectLabels(float from, float to, bool includeFrom);
    void evaluate();
    Pose movementPose(float movementTime) const;

    std::shared_ptr<const ArmatureData> _data;
    const MovementData* _movement = nullptr;
    float _cycle = 0;  // seconds of one cycle, after any duration override
    unsigned _loop = 1;
    float _elapsed = 0;
    bool _isPlaying = false;
    bool _isCompleted = false;
    bool _labelsFromStart = false;  // labels at the very start still to fire
    float _timeScale = 1;
    float _fadeTotal = 0;
    float _fadeElapsed = 0;
    Pose _fadeFrom;
    Pose _pose;
    std::vector<Event> _events;
};

}
