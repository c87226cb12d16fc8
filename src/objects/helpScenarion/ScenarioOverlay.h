#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/Subscription.h"
#include "engine/display/Image.h"

#include <memory>
#include <string>
#include <vector>

class Arrow;

// What the tutorial lays over a screen that takes part in it: the current stage's
// explanation, pointers at what to touch next, a fade behind the text, a blocker that
// keeps touches away from the screen, and a button that skips the whole tutorial. It
// follows the tracker by itself from its first showing until it is disposed.
class ScenarioOverlay : public SpriteAddedToStage {
public:
    static constexpr const char* BLOCKER = "blocker";
    static constexpr const char* FADE = "fade";
    static constexpr const char* POINTER = "pointer";
    static constexpr const char* TEXT = "text";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* EXTRA_POINTER = "extraPointer";
    static constexpr const char* SIDE_TEXT = "sideText";
    static constexpr float GRID_WIDTH = 960;
    static constexpr float GRID_HEIGHT = 640;
    static constexpr uint32_t TEXT_COLOUR = 0xFFF2A6;
    static constexpr float TEXT_SIZE = 30;

    ScenarioOverlay();

    void onAddedToStage() override;
    void onTouched(const std::shared_ptr<DisplayObject>& target) override;
    void dispose() override;

    // The stages in which a tap on the overlay advances nothing: the screen below
    // advances them when the player does what the pointer asks.
    static bool isTapExempt(const std::string& stage);
    // A stage's keys joined into one text: "/" a line break, "//" one empty line,
    // "///" two.
    static std::string joinTexts(const std::string& keys);

    bool isBlockerPresent() const;
    const std::vector<std::shared_ptr<DisplayObject>>& extras() const { return _extras; }
    // The control of the screen below that a pointer of this stage points at, or null
    // for a pointer given by its direction alone.
    std::shared_ptr<DisplayObject> targetOf(const DisplayObject& pointer) const;
    // The point of the grid the tip of a pointer turned by `degrees` stands on to point
    // at the centre of `control` (in this overlay's space): just inside the edge it points
    // across, or, `besideIt`, just outside it (words stay readable).
    static engine::display::Point tipAt(const engine::display::Rectangle& control, float degrees, bool besideIt = false);

private:
    void layout();
    std::shared_ptr<Arrow> addPointer(float degrees, const std::string& name);
    std::shared_ptr<DisplayObject> findTarget(const std::string& path) const;
    // Where a control shows in this overlay's space, for a pointer to point at.
    engine::display::Rectangle boundsOnOverlay(DisplayObject& control) const;
    // Puts each pointer on its control again; the controls may still be moving in.
    void followTargets();
    void addSideText(float x, float y, float width, const std::string& key);
    bool isOnSkipButton(const std::shared_ptr<DisplayObject>& target) const;

    std::shared_ptr<engine::display::Quad> _blocker;
    std::shared_ptr<DisplayObject> _fade;
    std::shared_ptr<Arrow> _pointer;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<engine::display::Button> _skip;
    std::vector<std::shared_ptr<DisplayObject>> _extras;
    // The stage's pointers that stand on controls, with the control's name and the
    // place they keep when it is missing.
    struct Follower {
        std::weak_ptr<Arrow> arrow;
        std::string target;
        float turn, x, y;
    };
    std::vector<Follower> _followers;
    std::shared_ptr<engine::display::Quad> _textBacking;
    std::vector<std::shared_ptr<engine::display::Quad>> _backings;
    engine::Subscription _frameListener;
    engine::Subscription _skipListener;
    engine::Subscription _scenarioListener;
};
