/*
 * Shows the walk die and turns a chosen face into a toss with a callback at its end. The outer
 * armature plays the toss, while its "body" bone carries a second armature that shows the faces.
 * Frame labels of the toss start and stop the tumbling of that body, and the completion event runs
 * the callback. The face is stored before the toss starts, because the labels read it later.
 */
#include "objects/map/Cube.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/anim/Armature.h"
#include "engine/anim/Bone.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "objects/map/DBAnimator.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

using engine::anim::Armature;
using engine::anim::WorldClock;

namespace objects::map {

namespace {

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Armature, Cube::ARMATURE},
        {AssetKind::Movement, Cube::TOSS, Cube::ARMATURE},
        {AssetKind::FrameLabel, Cube::START_TOSSING, Cube::ARMATURE, Cube::TOSS},
        {AssetKind::FrameLabel, Cube::STOP_TOSSING, Cube::ARMATURE, Cube::TOSS},
        {AssetKind::BonePath, "body", Cube::ARMATURE},
    };
    // The face movements belong to the body's own armature, not to the outer one that holds the
    // toss.
    for (int n = 1; n <= 6; ++n)
        names.push_back({AssetKind::Movement, "lbl" + std::to_string(n), "Cube/cube_body"});
    return names;
}

const AssetNames::Registration assetNames("map Cube", namesOfAssets());

}

Cube::Cube()
{
    setScale(0.25f);
    setName("cube");
    // Tapped like a button, so the mouse pointer shows the hand over it.
    setHandCursor(true);
}

Cube::~Cube() = default;

void Cube::onAddedToStage()
{
    if (Assets::factory)
        _cube = Assets::factory->buildArmature(ARMATURE);
    if (!_cube) {
        Helper::logError("Cube.onAddedToStage", "No armature " + std::string(ARMATURE), true);
        return;
    }
    if (auto body = _cube->getBone("body"))
        _cubeBody = body->childArmature();
    _cubeBodyAnimator = std::make_unique<DBAnimator>(_cubeBody);
    addChild(_cube);
    WorldClock::instance().add(_cube);
    _labelListener = _cube->addEventListener(Armature::EVENT_FRAME_LABEL,
        [this](engine::display::Event& e) { onLabel(std::any_cast<std::string>(e.data())); });
    _completeListener = _cube->addEventListener(Armature::EVENT_COMPLETE, [this](engine::display::Event&) { onTossed(); });
    // Shows face 1 at first, or the face of a roll made before the die was on stage.
    if (_cubeBody)
        _cubeBody->gotoAndStop("lbl" + std::to_string(_index), 0);
}

void Cube::dispose()
{
    if (isDisposed())
        return;
    // The listeners go first, so stopping the armature below cannot call back into the cube.
    _labelListener.reset();
    _completeListener.reset();
    _cubeBodyAnimator.reset();
    if (auto armature = std::exchange(_cube, nullptr)) {
        WorldClock::instance().remove(armature.get());
        armature->stop();
        removeChild(armature);
        // The lambda holds its own reference to the armature and nothing of the cube, so it can
        // run after the cube is gone.
        Helper::delay(100, [armature] { armature->dispose(); });
    }
    _cubeBody.reset();
    SpriteAddedToStage::dispose();
}

std::shared_ptr<engine::display::DisplayObject> Cube::hitTest(engine::render::Point localPoint, bool forTouch)
{
    return SpriteAddedToStage::hitTest(localPoint, forTouch) ? shared_from_this() : nullptr;
}

void Cube::roll(unsigned face, std::function<void()> onRolled)
{
    _index = face;
    _onRolled = std::move(onRolled);
    // Without an armature or a toss movement the callback runs at once, inside this call, so the
    // caller must be ready for it before calling roll.
    if (!_cube || !_cube->animation().hasMovement(TOSS)) {
        onTossed();
        return;
    }
    _cube->play(TOSS, 0, -1, 1);
}

void Cube::onLabel(const std::string& label)
{
    if (label == START_TOSSING && _cubeBodyAnimator) {
        _cubeBodyAnimator->play();
    } else if (label == STOP_TOSSING) {
        // The animator is stopped first, as it would otherwise go on to further movements; the
        // jump then puts the body on the thrown face, "lbl4" for a 4, without waiting for the
        // tumble to play out.
        if (_cubeBodyAnimator)
            _cubeBodyAnimator->stop();
        if (_cubeBody)
            _cubeBody->gotoAndStop("lbl" + std::to_string(_index), 0);
    }
}

void Cube::onTossed()
{
    // The callback is taken out before it is called, so isRolling is already false inside it and
    // it may start another roll without losing the new callback.
    if (auto callback = std::exchange(_onRolled, {}))
        callback();
}

}
