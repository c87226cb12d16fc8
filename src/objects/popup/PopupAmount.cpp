#include "objects/popup/PopupAmount.h"

#include "Assets.h"
#include "Game.h"
#include "globals/Palette.h"
#include "screens/PopupManager.h"
#include "common/Helper.h"
#include "globals/Utils.h"
#include "objects/shop/Trackbar.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;

PopupAmount::PopupAmount()
{
    setScale(0.5f);
}

void PopupAmount::build()
{
    // Marked built only once every step has worked: a first build that fails (its
    // pictures not loaded yet) leaves nothing behind, and the next show builds again.
    buildOnce(_built, [this] {
        addImage("controls/popup_amount_bg");
        _title = addLTextBlack(40, 26, 540, 56, "Samount_amount", 40);
        _amountText = std::make_shared<TextField>(240, 80, "", Assets::FontRumpelName, 60, Palette::parchmentInk);
        _amountText->setHAlign(HAlign::Center);
        _amountText->setKerning(false);
        addChildPos(_amountText, 190, 80);
        _trackbar = addChildPos(std::make_shared<objects::shop::Trackbar>([this](double) { refreshTexts(); }), 145, 178);
        addButton("controls/button_minus", 40, 155, 1, BUTTON_MINUS, false);
        addButton("controls/button_plus", 484, 155, 1, BUTTON_PLUS, false);
        _totalText = std::make_shared<TextField>(520, 50, "", Assets::FontRumpelName, 36, Palette::parchmentInk);
        _totalText->setHAlign(HAlign::Center);
        _totalText->setKerning(false);
        addChildPos(_totalText, 50, 250);
        addButton("controls/button_yes", 250, 306, 1, BUTTON_YES, false);
        addButton("controls/button_no", 500, 0, 1, BUTTON_CLOSE, false);
        _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
            if (auto target = e.target())
                onButton(target->name());
        });
        // Shown again and again in one shop visit: the texts follow each show.
        _shownListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { refreshTexts(); });
    });
}

void PopupAmount::init(unsigned largestAmount, double unitCost, std::function<void(int)> onDone)
{
    build();
    _largestAmount = std::max(1u, largestAmount);
    _unitCost = unitCost;
    _onDone = std::move(onDone);
    setAmount(1);
    // The slider may already stand at 1 (same largest amount as the last item), and
    // then it reports no change: the new item's total must show all the same.
    refreshTexts();
}

double PopupAmount::amount() const
{
    double value = _trackbar ? _trackbar->value() : 0;
    return std::max(1.0, std::round(value * _largestAmount));
}

void PopupAmount::setAmount(double n)
{
    if (n > _largestAmount || n < 1 || !_trackbar)
        return;
    _trackbar->setValue(n / _largestAmount);
}

void PopupAmount::refreshTexts()
{
    if (!_amountText)
        return;
    _amountText->setText(Helper::formatNumber(amount()));
    _totalText->setText(Utils::subtituteLocalized("Samount_total", Helper::formatNumber(amount() * _unitCost)));
}

void PopupAmount::onButton(const std::string& name)
{
    if (name == BUTTON_PLUS)
        setAmount(amount() + 1);
    else if (name == BUTTON_MINUS)
        setAmount(amount() - 1);
    else if (name == BUTTON_YES)
        close(static_cast<int>(amount()));
    else if (name == BUTTON_CLOSE)
        close(-1);
}

void PopupAmount::close(int result)
{
    auto onDone = std::exchange(_onDone, {});
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onDone)
        onDone(result);
}
