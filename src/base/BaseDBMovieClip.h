#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/anim/Armature.h"

#include <functional>
#include <memory>
#include <string>

// One skeletal armature with play operations that report completion and frame
// labels. A completion callback is called at most once; a label callback lives until
// it answers true or is replaced. Subclasses set `_armature` before playing.
class BaseDBMovieClip : public SpriteAddedToStage {
public:
    using Callback = std::function<void()>;
    using LabelCallback = std::function<bool(const std::string& label)>;

    void onAddedToStage() override;

    // An unknown movement calls `onComplete` at once and plays nothing.
    virtual void play(const std::string& movement, Callback onComplete = {}, float fadeSeconds = 0);
    virtual void stop();
    // An unknown movement calls nothing. Without `onComplete` an earlier pending one
    // stays; `duration` -1 keeps the movement's own.
    virtual void playByLabels(const std::string& movement, LabelCallback onLabel = {}, Callback onComplete = {},
        float fadeSeconds = 0, float duration = -1);
    virtual void playLoop(const std::string& movement, float duration = -1);
    // Bone paths join bone names with "." through child armatures; a missing bone
    // raises an error.
    virtual void setSlotDisplay(const std::string& bonePath, std::shared_ptr<DisplayObject> display = nullptr);
    virtual std::shared_ptr<engine::anim::Bone> getBone(const std::string& bonePath);

protected:
    // Takes the armature off the world clock and the sprite, and disposes of it a little
    // later: a figure disposed from inside one of its own movement's callbacks keeps its
    // armature whole until that callback has returned. The delayed call holds the last
    // reference.
    void releaseArmatureLater();

    std::shared_ptr<engine::anim::Armature> _armature;

private:
    void attachListeners();
    void onComplete();
    void onLabel(const std::string& label);

    Callback _pendingComplete;
    LabelCallback _pendingLabel;
    unsigned _labelGeneration = 0;
    bool _listenersAttached = false;
    engine::Subscription _completeListener;
    engine::Subscription _labelListener;
};
