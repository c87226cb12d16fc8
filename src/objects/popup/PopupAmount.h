#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

namespace objects::shop {
class Trackbar;
}

// How many of an item to buy or sell: a slider, plus and minus, the amount and the
// total price. Lives for one visit of the shop (its title keeps the language of the
// moment it was made). Built whole when made, so the first show is centred.
class PopupAmount : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_PLUS = "BUTTON_PLUS";
    static constexpr const char* BUTTON_MINUS = "BUTTON_MINUS";
    static constexpr const char* BUTTON_YES = "BUTTON_YES";
    static constexpr const char* BUTTON_CLOSE = "BUTTON_CLOSE";

    PopupAmount();

    // Makes the picture, texts and buttons; the popup manager calls it before the first
    // centring so the popup has its real size then. Later calls do nothing.
    void build();

    void init(unsigned largestAmount, double unitCost, std::function<void(int)> onDone = {});

    // max(1, round(slider value * largest amount)); writing outside 1 to the largest
    // amount does nothing.
    double amount() const;
    void setAmount(double n);

    unsigned largestAmount() const { return _largestAmount; }
    const std::shared_ptr<objects::shop::Trackbar>& trackbar() const { return _trackbar; }
    const std::shared_ptr<engine::display::TextField>& amountText() const { return _amountText; }
    const std::shared_ptr<engine::display::TextField>& totalText() const { return _totalText; }

    void onAddedToStage() override { build(); }

private:
    bool _built = false;
    void refreshTexts();
    void onButton(const std::string& name);
    void close(int result);

    unsigned _largestAmount = 1;
    double _unitCost = 0;
    std::function<void(int)> _onDone;
    std::shared_ptr<objects::shop::Trackbar> _trackbar;
    std::shared_ptr<engine::display::TextField> _title;
    std::shared_ptr<engine::display::TextField> _amountText;
    std::shared_ptr<engine::display::TextField> _totalText;
    engine::Subscription _buttonListener;
    engine::Subscription _shownListener;
};
