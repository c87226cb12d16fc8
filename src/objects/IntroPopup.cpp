/*
 * Runs a one-shot movie whose whole state is the pending done callback: set means playing, empty
 * means idle. The popup must join the stage before playIntro, because joining sets up the
 * frame-driven timing and hides it. The movie's end and a tap both leave through finish().
 */
#include "objects/IntroPopup.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/anim/Bone.h"
#include "engine/anim/WorldClock.h"
#include "engine/display/Event.h"

#include <algorithm>

static const AssetNames::Registration assetNames("IntroPopup", {
    {AssetKind::Armature, "mult"},
    {AssetKind::Movement, "MOVIE", "mult"},
    {AssetKind::BonePath, "FADE", "mult"},
    {AssetKind::Movement, "FADE", "mult_fade"},
});

IntroPopup::IntroPopup(bool isEnglish) : SimpleArmature("mult", false, isEnglish ? "mult_DB" : "mult_DB_rus")
{
    setHandleTouch(true);
}

void IntroPopup::onAddedToStage()
{
    SimpleArmature::onAddedToStage();
    // The flag keeps a second addition to the stage from adding a second listener. Were the
    // armature left on the clock as well, it would be advanced twice.
    if (_armature && !_movesWithFrames) {
        _movesWithFrames = true;
        engine::anim::WorldClock::instance().remove(_armature.get());
        _frames = addEventListener(engine::display::Event::ENTER_FRAME, [this](engine::display::Event& e) {
            const double passed = static_cast<engine::display::EnterFrameEvent&>(e).passedTime();
            // A frame that took 0.5 s moves the movie on by 0.1 s, one of 0.016 s by its full
            // length.
            if (_armature && passed > 0)
                _armature->advanceTime(float(std::min(passed, kLongestStep)));
        });
    }
    setVisible(false);
    // At 1.07 the 960 x 640 grid becomes 1027.2 x 684.8, so the offset is -33.6, -22.4 and the
    // overhang is equal on opposite sides.
    setScale(coverScale);
    // Grown about the grid's centre.
    setPosition(-960 * (coverScale - 1) / 2, -640 * (coverScale - 1) / 2);
}

void IntroPopup::playIntro(std::function<void()> onDone)
{
    _onDone = std::move(onDone);
    setVisible(true);
    if (auto music = Assets::musicManager) {
        music->stop(0);
        music->playSound("music/Dice_intro_mp3", false, 0);
    }
    // The shade is optional: a failure here is logged and the movie still plays, so the done
    // callback is still reached.
    try {
        if (auto bone = _armature ? getBone("FADE") : nullptr)
            if (auto shade = bone->childArmature())
                shade->play("FADE", 0, -1, 0);
    } catch (const std::exception& e) {
        Helper::logErrorMethod(this, "playIntro", e, true);
    }
    play("MOVIE", [this] { finish(); });
}

void IntroPopup::onTouched(const std::shared_ptr<DisplayObject>&)
{
    if (!isPlaying())
        return;
    stop();
    setVisible(false);
    finish();
}

void IntroPopup::finish()
{
    // Whichever of the movie's end and a tap comes first; the other finds nothing to do.
    auto done = std::exchange(_onDone, {});
    if (!done)
        return;
    // The movie ends on a dark frame; should the switch that follows not happen, the
    // menu shows again rather than a black screen.
    setVisible(false);
    if (Assets::musicManager)
        Assets::musicManager->stop(0);
    // Called last, with the member already emptied, so the callback may start another intro
    // without its new callback being lost.
    done();
}
