/*
 * Holds the arithmetic and lookups behind parsed armature descriptions. An ease turns the linear
 * share of time between two keys into a blend share, which the two `lerp` functions take as `t`.
 * The lookups scan their vectors from the front, so the first match wins, and answer -1 or null
 * when there is none. Pointers they return point into the set and last no longer than it.
 */
#include "engine/anim/DataSet.h"

#include <cmath>
#include <numbers>

namespace engine::anim {

render::Matrix Transform::matrix() const
{
    float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    // Scales first, then rotates, then moves: with rotation 90 and scaleX 2 the x axis (1, 0)
    // lands on (0, 2).
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Transform Transform::lerp(const Transform& from, const Transform& to, float t)
{
    // Degrees mix as plain numbers, so 350 to 10 turns back through 180.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.rotation, to.rotation), mix(from.scaleX, to.scaleX),
        mix(from.scaleY, to.scaleY)};
}

float applyEase(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::In:
        return t * t;
    case Ease::Out:
        return t * (2 - t);
    case Ease::InOut:
        // The halves meet at t = 0.5, where both formulas give 0.5.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::Step:
        // A share of 0 holds the earlier key's value.
        return 0;
    }
    return t;
}

SlotState SlotState::lerp(const SlotState& from, const SlotState& to, float t)
{
    auto channel = [t](uint32_t a, uint32_t b, int shift) {
        float ca = float((a >> shift) & 0xFF);
        float cb = float((b >> shift) & 0xFF);
        // Channels blend apart so none carries into its neighbour: 0 to 255 at 0.5 gives 128.
        return uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    };
    SlotState state = t < 1 ? from : to;
    state.alpha = from.alpha + (to.alpha - from.alpha) * t;
    state.color = channel(from.color, to.color, 16) | channel(from.color, to.color, 8) | channel(from.color, to.color, 0);
    return state;
}

int ArmatureData::boneIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return int(i);
    return -1;
}

int ArmatureData::slotIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name)
            return int(i);
    return -1;
}

int ArmatureData::slotOfBone(int bone) const
{
    if (bone < 0 || bone >= int(bones.size()))
        return -1;
    int firstOnBone = -1;
    int named = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        bool onBone = slots[i].bone == bone;
        bool sameName = slots[i].name == bones[bone].name;
        if (onBone && sameName)
            return int(i);
        if (onBone && firstOnBone < 0)
            firstOnBone = int(i);
        if (sameName && named < 0)
            named = int(i);
    }
    return firstOnBone >= 0 ? firstOnBone : named;
}

const MovementData* ArmatureData::movement(const std::string& name) const
{
    for (const auto& m : movements)
        if (m.name == name)
            return &m;
    return nullptr;
}

const ArmatureData* DataSet::armature(const std::string& name) const
{
    for (const auto& a : armatures)
        if (a.name == name)
            return &a;
    return nullptr;
}

}
