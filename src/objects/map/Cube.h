#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>

namespace engine::anim {
class Armature;
}

namespace objects::map {

class DBAnimator;

// The walk die of the map (not the battle's dice): the armature "Cube/cube" is tossed,
// its body's faces tumble between the labels "START_TOSSING" and "STOP_TOSSING", then
// it shows the face thrown. Any touch inside it answers the die itself, so the map can
// tell a throw from a drag of the road.
class Cube : public SpriteAddedToStage {
public:
    static constexpr const char* ARMATURE = "Cube/cube";
    static constexpr const char* TOSS = "TOSS";
    static constexpr const char* START_TOSSING = "START_TOSSING";
    static constexpr const char* STOP_TOSSING = "STOP_TOSSING";

    Cube();
    ~Cube() override;

    void onAddedToStage() override;
    void dispose() override;
    std::shared_ptr<DisplayObject> hitTest(engine::render::Point localPoint, bool forTouch = false) override;

    // Tosses the die onto `face` (1 to 6); onRolled follows the toss's end.
    void roll(unsigned face, std::function<void()> onRolled);
    unsigned face() const { return _index; }
    bool isRolling() const { return static_cast<bool>(_onRolled); }

private:
    void onLabel(const std::string& label);
    void onTossed();

    std::shared_ptr<engine::anim::Armature> _cube;
    std::shared_ptr<engine::anim::Armature> _cubeBody;
    std::unique_ptr<DBAnimator> _cubeBodyAnimator;
    unsigned _index = 1;
    std::function<void()> _onRolled;
    engine::Subscription _labelListener;
    engine::Subscription _completeListener;
};

}
