#pragma once
#include "engine/anim/Animation.h"
#include "engine/anim/Bone.h"
#include "engine/anim/DataSet.h"
#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

// One skeletal figure on the display tree. Each slot is a child holder that takes its
// bone's world place every update; inside it lies the display the slot shows, so the
// armature clips, scales, mirrors, hit-tests and draws into render textures like any
// sprite. Built by the Factory; moved by the WorldClock (or by its parent armature).
//
// Events (display events, not bubbling): EVENT_COMPLETE with the movement's name when a
// movement ends, EVENT_FRAME_LABEL with the label's name when the play head passes one.
// They are sent from `advanceTime`, never from inside `play`.
class Armature : public display::Sprite {
public:
    static constexpr const char* EVENT_COMPLETE = "complete";
    static constexpr const char* EVENT_FRAME_LABEL = "frameLabel";

    // One display of a slot, as the factory built it (a picture or a child armature).
    using SlotDisplays = std::vector<std::shared_ptr<display::DisplayObject>>;

    static std::shared_ptr<Armature> create(std::shared_ptr<const ArmatureData> data, std::vector<SlotDisplays> displays);

    const std::string& armatureName() const { return _data->name; }
    const ArmatureData& data() const { return *_data; }

    // Playing (see Animation; these also show the new pose at once)
    Animation& animation() { return _animation; }
    const Animation& animation() const { return _animation; }
    bool play(const std::string& movement, float fadeSeconds = 0, float duration = -1, int loop = -1);
    // Runs once, at the first play: the factory reads pictures left unread until then.
    void setBeforeFirstPlay(std::function<void()> fn) { _beforeFirstPlay = std::move(fn); }
    bool gotoAndStop(const std::string& movement, float seconds);
    void stop() { _animation.stop(); }
    void resume() { _animation.resume(); }
    std::vector<std::string> movementNames() const { return _animation.movementNames(); }

    // Moves time on by `seconds`: the play head, then the shown child armatures, then
    // the events. A disposed armature does nothing.
    void advanceTime(float seconds);

    // Bones by name (UTF-8, exact), null when there is none; `getBoneByPath` walks
    // "a.b.c" through child armatures.
    std::shared_ptr<Bone> getBone(const std::string& name);
    std::shared_ptr<Bone> getBoneByPath(const std::string& path);

    // Leaves the world clock, lets go of the displays and listeners; nothing moves after.
    void dispose() override;

private:
    friend class Bone;
    Armature(std::shared_ptr<const ArmatureData> data);

    struct Slot {
        std::shared_ptr<display::Sprite> holder;
        SlotDisplays displays;
        std::optional<std::shared_ptr<display::DisplayObject>> replacement;
        std::shared_ptr<display::DisplayObject> shown;
    };

    void applyPose();
    void showInSlot(Slot& slot, const std::shared_ptr<display::DisplayObject>& display);
    int slotOfBone(int bone) const { return _data->slotOfBone(bone); }
    std::shared_ptr<display::DisplayObject> slotDisplay(int slot) const;
    void replaceSlotDisplay(int slot, std::shared_ptr<display::DisplayObject> display);

    std::shared_ptr<const ArmatureData> _data;
    Animation _animation;
    std::vector<Slot> _slots;
    std::vector<std::shared_ptr<Bone>> _bones;
    std::function<void()> _beforeFirstPlay;
};

}
