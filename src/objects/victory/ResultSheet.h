#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

// What the sheets that close a battle, a quest or a challenge share: the dark sheet
// "victory/bg" (760 x 560 on the design grid, shown at half scale), one text box, and
// the OK button over the bottom edge. OK takes off what the show made, leaves the
// stage, gives back the input lock and calls the callback the sheet was shown with.
// Kept by the popup manager and filled anew at every show; the buttons stay out of
// the input lock, so they work while the sheet holds it.
class ResultSheet : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";
    static constexpr float kWidth = 760;

    // Makes the sheet once; a build that fails leaves nothing behind and is tried again
    // at the next show. The popup manager calls it before the first centring.
    void build();
    void onAddedToStage() override { build(); }

    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }

protected:
    ResultSheet();

    // The sheet's own parts above its background, in the order they lie; the text box
    // among them (addText), the OK button is added on top after them.
    virtual void buildParts() = 0;
    // What the last show put on the sheet (a strip, a reward picture) comes off here.
    virtual void dropShown() {}

    std::shared_ptr<engine::display::TextField> addText(float x, float y, float width, float height,
        engine::display::VAlign vAlign = engine::display::VAlign::Center);
    // Keeps the callback of this show, dropping what the last show left.
    void startShow(std::function<void()> onClose);

private:
    void onOk();

    bool _built = false;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<engine::display::Button> _ok;
    std::function<void()> _onClose;
    engine::Subscription _okListener;
};
