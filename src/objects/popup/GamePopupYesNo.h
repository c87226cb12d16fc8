#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>

// The question box with yes and no, in a large layout (tall text area that shrinks a
// long text) and a small one (a short area). Built whole when made, so the first show
// is centred by its real size. Its buttons stay out of the input lock.
class GamePopupYesNo : public SpriteAddedToStage {
public:
    static constexpr const char* LARGE = "LARGE";
    static constexpr const char* SMALL = "SMALL";
    static constexpr const char* BUTTON_YES = "BUTTON_YES";
    static constexpr const char* BUTTON_NO = "BUTTON_NO";

    explicit GamePopupYesNo(bool isLarge);

    // Makes the picture, texts and buttons; the popup manager calls it before the first
    // centring so the popup has its real size then. Later calls do nothing.
    void build();
    void onAddedToStage() override { build(); }

    void init(const std::string& question, std::function<void(bool)> onAnswer);
    bool isLarge() const { return _isLarge; }
    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<engine::display::Button>& yesButton() const { return _yes; }
    const std::shared_ptr<engine::display::Button>& noButton() const { return _no; }

private:
    bool _built = false;
    void answer(bool yes);

    bool _isLarge;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<engine::display::Button> _yes;
    std::shared_ptr<engine::display::Button> _no;
    std::function<void(bool)> _onAnswer;
    engine::Subscription _buttonListener;
};
