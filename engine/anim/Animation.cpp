/*
 * Turns keyframe data into the pose of one armature at a moment in time. A movement is chosen by
 * play or gotoAndStop, advance moves the play head, and evaluate samples the movement's tracks
 * there and mixes in the pose a fade started from. Labels and completion met on the way wait in a
 * queue for takeEvents. Elapsed time runs on over all cycles, and a loop count of 0 repeats
 * without end.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::anim {

namespace {

// Finds the key that governs a time and the eased fraction towards the next key. A fraction of -1
// means the key is held as it is, which is also how the last key comes back, so callers read key +
// 1 only for other values. With keys at 0, 0.5 and 1, time 0.75 gives the second key and the ease
// of 0.5. The keys must be in time order and not empty.
template <class Key>
std::pair<const Key*, float> segment(const std::vector<Key>& keys, float time)
{
    if (time <= keys.front().time || keys.size() == 1)
        return {&keys.front(), -1};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (time < b.time) {
            float span = b.time - a.time;
            float t = span > 0 ? (time - a.time) / span : 1;
            return {&a, applyEase(a.ease, t)};
        }
    }
    return {&keys.back(), -1};
}

Pose blend(const Pose& from, const Pose& to, float t)
{
    Pose out = to;
    for (std::size_t i = 0; i < out.bones.size() && i < from.bones.size(); ++i)
        out.bones[i] = Transform::lerp(from.bones[i], to.bones[i], t);
    for (std::size_t i = 0; i < out.slots.size() && i < from.slots.size(); ++i) {
        SlotState mixed = SlotState::lerp(from.slots[i], to.slots[i], t);
        // Visibility and the display index are switches, so they take the target's value from the
        // start of the fade.
        mixed.visible = to.slots[i].visible;
        mixed.display = to.slots[i].display;
        out.slots[i] = mixed;
    }
    return out;
}

}

Pose Pose::setup(const ArmatureData& data)
{
    Pose pose;
    for (const auto& bone : data.bones)
        pose.bones.push_back(bone.setup);
    for (const auto& slot : data.slots)
        pose.slots.push_back(slot.setup);
    return pose;
}

Animation::Animation(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)), _pose(Pose::setup(*_data)) {}

bool Animation::hasMovement(const std::string& name) const
{
    return _data->movement(name) != nullptr;
}

std::vector<std::string> Animation::movementNames() const
{
    std::vector<std::string> names;
    for (const auto& m : _data->movements)
        names.push_back(m.name);
    return names;
}

float Animation::movementDuration(const std::string& name) const
{
    const MovementData* m = _data->movement(name);
    return m ? m->duration : -1;
}

const std::string& Animation::currentMovement() const
{
    static const std::string none;
    return _movement ? _movement->name : none;
}

bool Animation::play(const std::string& name, float fadeSeconds, float duration, int loop)
{
    const MovementData* movement = _data->movement(name);
    if (!movement)
        return false;
    // The fade starts from what is shown now, even halfway through an earlier fade, so the figure
    // does not jump.
    _fadeFrom = _pose;
    _fadeTotal = std::max(0.0f, fadeSeconds);
    _fadeElapsed = 0;
    _movement = movement;
    _cycle = duration > 0 ? duration : movement->duration;
    _loop = loop >= 0 ? unsigned(loop) : movement->loop;
    _elapsed = 0;
    _isPlaying = true;
    _isCompleted = false;
    _labelsFromStart = true;
    // With a fade the old pose stays until the next advance; without one the first frame must be
    // in place at once.
    if (_fadeTotal <= 0)
        evaluate();
    return true;
}

void Animation::resume()
{
    if (_movement && !_isCompleted)
        _isPlaying = true;
}

bool Animation::gotoAndStop(const std::string& name, float seconds)
{
    const MovementData* movement = _data->movement(name);
    if (!movement)
        return false;
    _movement = movement;
    _cycle = movement->duration;
    _loop = movement->loop;
    _elapsed = std::max(0.0f, seconds);
    if (_loop > 0)
        _elapsed = std::min(_elapsed, _cycle * float(_loop));
    _fadeTotal = 0;
    _isPlaying = false;
    _isCompleted = false;
    _labelsFromStart = false;
    evaluate();
    return true;
}

float Animation::cycleLength() const
{
    // A cycle of no length counts as one second, so that callers can divide by it.
    return _cycle > 0 ? _cycle : 1;
}

void Animation::advance(float seconds)
{
    if (!_movement || !_isPlaying || seconds <= 0)
        return;
    float step = seconds * _timeScale;
    if (step <= 0)
        return;
    float from = _elapsed;
    float to = _elapsed + step;
    bool completes = false;
    // A step past the end is cut to it: with two cycles of 0.5 s, a step of 0.2 from 0.9 stops at
    // 1.0 and completes.
    if (_loop > 0 && to >= cycleLength() * float(_loop)) {
        to = cycleLength() * float(_loop);
        completes = true;
    }
    collectLabels(from, to, _labelsFromStart);
    _labelsFromStart = false;
    _elapsed = to;
    if (_fadeTotal > 0)
        _fadeElapsed += step;
    evaluate();
    if (completes) {
        _isPlaying = false;
        _isCompleted = true;
        _events.push_back({Event::Kind::Complete, _movement->name});
    }
}

// Labels are placed once per cycle; one fires when the play head passes it, that is
// from < time <= to (a label at the very start fires with the first advance).
void Animation::collectLabels(float from, float to, bool includeFrom)
{
    if (_movement->labels.empty())
        return;
    float cycle = cycleLength();
    // Label times are in the movement's own seconds: with 1 s stretched to 2 s, a label at 0.25 is
    // passed at 0.5, 2.5 and so on.
    float stretch = cycle / _movement->duration;
    long first = long(std::floor(from / cycle));
    long last = long(std::floor(to / cycle));
    // At the very end the floor names a cycle that is not played; without this cap a label at time
    // 0 would fire again there.
    if (_loop > 0)
        last = std::min(last, long(_loop) - 1);
    for (long c = std::max(0L, first); c <= last; ++c) {
        for (const auto& label : _movement->labels) {
            float at = float(c) * cycle + label.time * stretch;
            bool passed = at > from || (includeFrom && at >= from);
            if (passed && at <= to)
                _events.push_back({Event::Kind::Label, label.name});
        }
    }
}

void Animation::evaluate()
{
    if (!_movement)
        return;
    float cycle = cycleLength();
    float inCycle = _elapsed;
    if (_loop == 0 || _elapsed < cycle * float(_loop)) {
        inCycle = std::fmod(_elapsed, cycle);
    } else {
        // Here fmod would give 0 and jump back to the first frame, so the end of the cycle is
        // held.
        inCycle = cycle;
    }
    Pose target = movementPose(inCycle * _movement->duration / cycle);
    if (_fadeTotal > 0 && _fadeElapsed < _fadeTotal)
        _pose = blend(_fadeFrom, target, _fadeElapsed / _fadeTotal);
    else
        _pose = std::move(target);
}

Pose Animation::movementPose(float time) const
{
    // Bones and slots without a track fall back to the setup pose, not to the previous movement's
    // values.
    Pose pose = Pose::setup(*_data);
    for (const auto& track : _movement->bones) {
        auto [key, t] = segment(track.keys, time);
        pose.bones[track.bone] = t < 0 ? key->value : Transform::lerp(key->value, (key + 1)->value, t);
    }
    for (const auto& track : _movement->slots) {
        auto [key, t] = segment(track.keys, time);
        pose.slots[track.slot] = t < 0 ? key->value : SlotState::lerp(key->value, (key + 1)->value, t);
        // Between two keys the switches keep the earlier key's value until the next key is
        // reached.
        if (t >= 0) {
            pose.slots[track.slot].visible = key->value.visible;
            pose.slots[track.slot].display = key->value.display;
        }
    }
    return pose;
}

std::vector<Animation::Event> Animation::takeEvents()
{
    return std::exchange(_events, {});
}

}
