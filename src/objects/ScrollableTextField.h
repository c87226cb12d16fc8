#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/LifeGuard.h"
#include "globals/Palette.h"

#include <memory>
#include <string>

class MomentumScrolling;

// The battle log: a growing text in a clipped window that the finger scrolls and that
// follows the newest line. It keeps the last five rounds and the current one.
class ScrollableTextField : public SpriteAddedToStage {
public:
    static constexpr uint32_t DefaultColour = Palette::goldText;

    ScrollableTextField(float width, float height, float fontSize);
    ~ScrollableTextField() override;

    void onAddedToStage() override;

    void append(const std::string& text, uint32_t colour = DefaultColour);
    void newLine();

    const std::string& text() const;
    const std::shared_ptr<engine::display::TextField>& field() const { return _field; }
    const std::shared_ptr<engine::display::Sprite>& holder() const { return _holder; }
    const std::shared_ptr<MomentumScrolling>& scroller() const { return _scroller; }
    float visibleHeight() const { return _height; }

    // The log after the trimming that `appended` (just added) may call for.
    static std::string trimRounds(const std::string& log, const std::string& appended, const std::string& roundWord);

private:
    void setText(std::string text);
    void scheduleScroll();

    float _width, _height;
    std::shared_ptr<engine::display::TextField> _field;
    std::shared_ptr<engine::display::Sprite> _holder;
    std::shared_ptr<MomentumScrolling> _scroller;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
