#pragma once
#include "engine/render/Matrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::anim {

// The parsed, immutable description of armatures, as read from a data set file (the
// format is in README.md). Armatures built from it refer to it and never change it.

// A bone's or a display's place relative to its parent: translate, rotate, scale.
struct Transform {
    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise on screen
    float scaleX = 1;
    float scaleY = 1;

    render::Matrix matrix() const;
    static Transform lerp(const Transform& from, const Transform& to, float t);
};

// How a key moves on to the next one.
enum class Ease { Linear, In, Out, InOut, Step };
float applyEase(Ease ease, float t);

struct DisplayData {
    enum class Kind { Image, Armature };
    Kind kind = Kind::Image;
    std::string name;  // atlas region or armature name
    Transform transform;
    bool hasPivot = false;
    float pivotX = 0;
    float pivotY = 0;
    std::string play;  // child armature: the movement it starts with
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for the armature itself
    Transform setup;
};

// What a slot shows at one moment; alpha and colour blend, the rest switches.
struct SlotState {
    bool visible = true;
    int display = 0;  // index into the slot's displays, -1 for none
    float alpha = 1;
    uint32_t color = 0xFFFFFF;

    static SlotState lerp(const SlotState& from, const SlotState& to, float t);
};

struct SlotData {
    std::string name;
    int bone = 0;
    SlotState setup;
    bool additive = false;
    std::vector<DisplayData> displays;
};

struct BoneKey {
    float time = 0;
    Transform value;
    Ease ease = Ease::Linear;
};

struct SlotKey {
    float time = 0;
    SlotState value;
    Ease ease = Ease::Linear;
};

struct BoneTrack {
    int bone = 0;
    std::vector<BoneKey> keys;  // by time, at least one
};

struct SlotTrack {
    int slot = 0;
    std::vector<SlotKey> keys;
};

struct FrameLabel {
    std::string name;
    float time = 0;
};

struct MovementData {
    std::string name;
    float duration = 1;             // seconds of one cycle
    unsigned loop = 1;              // cycles; 0 plays endlessly
    std::vector<FrameLabel> labels;  // by time
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // draw order, back first
    std::vector<MovementData> movements;

    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;
    // The slot whose display the bone shows: its slot of the same name, else the first
    // slot on it, else a slot of its name elsewhere; -1 when it has none.
    int slotOfBone(int bone) const;
    const MovementData* movement(const std::string& name) const;
};

struct DataSet {
    std::string name;
    std::string atlas;  // base name of the atlas files beside the data set
    std::vector<ArmatureData> armatures;

    const ArmatureData* armature(const std::string& name) const;
};

}
