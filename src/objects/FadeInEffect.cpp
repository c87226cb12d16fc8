/*
 * Swaps one screen for another under a covering animation. Both entry points first check that the
 * movement exists; if it doesn't, they run the callbacks before returning, so callers must be
 * ready for that. Otherwise the work waits for the labels playByLabels reports: the swap at the
 * shroud, the clean-up at the end.
 */
#include "objects/FadeInEffect.h"

#include "Assets.h"
#include "common/Helper.h"
#include "engine/anim/Armature.h"
#include "engine/display/Stage.h"

FadeInEffect::FadeInEffect() : SimpleArmature("fade")
{
    setScale(0.5f);
}

bool FadeInEffect::hasFadeMovement() const
{
    return _armature && _armature->animation().hasMovement(FADE_IN);
}

void FadeInEffect::fadeIn(std::shared_ptr<DisplayObject> toRemove, std::shared_ptr<DisplayObject> toAdd,
    std::function<void()> onComplete, std::function<void()> onFaded)
{
    // With neither stage alive, the old object still leaves and the callbacks still run, but
    // nothing is added.
    auto target = stage.lock();
    if (!target)
        target = Assets::stage.lock();
    auto shroud = [target, toRemove, toAdd, onComplete] {
        if (toRemove)
            toRemove->removeFromParent();
        if (onComplete)
            onComplete();
        // The new object builds itself as it joins the stage; its failure must not
        // leave the fade covering the stage.
        try {
            // Index 0 puts the new object beneath the effect, which is still covering the stage.
            if (target && toAdd)
                target->addChildAt(toAdd, 0);
        } catch (const std::exception& e) {
            Helper::logError("FadeInEffect.fadeIn", e);
        }
    };
    // Without the armature nothing would ever reach the shroud: change at once.
    if (!hasFadeMovement()) {
        shroud();
        if (onFaded)
            onFaded();
        return;
    }
    if (target)
        target->addChild(shared_from_this());
    // Held weakly, since a strong pointer inside the effect's own playback callback could keep the
    // effect alive for good.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    playByLabels(
        FADE_IN,
        [shroud, self, onFaded](const std::string& label) {
            if (label == FADE_SHROUD) {
                shroud();
                return false;
            }
            // The locked pointer also keeps the effect alive while it leaves its parent.
            if (auto effect = self.lock(); effect && label == FADE_OUT) {
                effect->removeFromParent();
                if (onFaded)
                    onFaded();
            }
            return true;
        },
        {}, 0, fadeInSeconds);
}

void FadeInEffect::fade(std::function<void()> onComplete)
{
    if (!hasFadeMovement()) {
        if (onComplete)
            onComplete();
        return;
    }
    playByLabels(FADE_IN, [onComplete](const std::string& label) {
        if (label != FADE_SHROUD)
            return true;
        if (onComplete)
            onComplete();
        return false;
    });
}
