#pragma once
#include "base/SimpleArmature.h"

#include <functional>
#include <memory>

// The fade that covers a screen change (armature "fade" of the game factory, half
// scale). Its movement "FADE_IN" passes "FADE_SHROUD" when the stage is fully covered
// and "FADE_OUT" after it. Without its armature the change happens at once.
class FadeInEffect : public SimpleArmature {
public:
    static constexpr const char* FADE_IN = "FADE_IN";
    static constexpr const char* FADE_SHROUD = "FADE_SHROUD";
    static constexpr const char* FADE_OUT = "FADE_OUT";
    static constexpr float fadeInSeconds = 0.3f;

    FadeInEffect();

    // On top of the stage; at the shroud `toRemove` leaves the stage, `onComplete`
    // runs and `toAdd` goes to the bottom of the stage; at the end the effect leaves and
    // `onFaded` runs (the new screen is fully in view). A later fade cuts this one short
    // and takes the place of its `onFaded`.
    void fadeIn(std::shared_ptr<DisplayObject> toRemove, std::shared_ptr<DisplayObject> toAdd,
        std::function<void()> onComplete = {}, std::function<void()> onFaded = {});
    // Plays at the movement's own duration and runs `onComplete` at the shroud; the
    // caller places the effect.
    void fade(std::function<void()> onComplete);

    // Where fadeIn() puts the effect; the shell's stage unless a test gives its own.
    std::weak_ptr<engine::display::Stage> stage;

private:
    bool hasFadeMovement() const;
};
