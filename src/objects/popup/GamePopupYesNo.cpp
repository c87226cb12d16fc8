#include "objects/popup/GamePopupYesNo.h"

#include "Assets.h"
#include "Game.h"
#include "globals/Palette.h"
#include "screens/PopupManager.h"

using namespace engine::display;

GamePopupYesNo::GamePopupYesNo(bool isLarge) : _isLarge(isLarge)
{
    setScale(0.5f);
}

void GamePopupYesNo::build()
{
    // Marked built only once every step has worked: a first build that fails (its
    // pictures not loaded yet) leaves nothing behind, and the next show builds again.
    buildOnce(_built, [this] {
        float buttonsY;
        if (_isLarge) {
            addImage("controls/popup_bg");
            _text = std::make_shared<TextField>(600, 290, "", Assets::FontRumpelName, 36, Palette::parchmentInk);
            _text->setAutoScale(true);
            addChildPos(_text, 60, 50);
            buttonsY = 355;
        } else {
            addImage("controls/popup_bg_small");
            _text = std::make_shared<TextField>(600, 96, "", Assets::FontRumpelName, 36, Palette::parchmentInk);
            // A question that fits keeps its size; one that would run under the buttons
            // (Russian wording runs longer than the length rule expects) shrinks instead.
            _text->setAutoScale(true);
            addChildPos(_text, 60, 26);
            buttonsY = 122;
        }
        _text->setHAlign(HAlign::Center);
        _text->setVAlign(VAlign::Top);
        _text->setKerning(false);
        // The short layout takes its buttons a size smaller to keep them off the border.
        float buttonScale = _isLarge ? 1 : 0.8f;
        float buttonSize = 120 * buttonScale;
        _yes = addButton("controls/button_yes", 0, 0, buttonScale, BUTTON_YES, false);
        _no = addButton("controls/button_no", 0, 0, buttonScale, BUTTON_NO, false);
        _yes->setPosition(360 - 30 - buttonSize, buttonsY);
        _no->setPosition(360 + 30, buttonsY);
        _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
            auto target = e.target();
            if (target == _yes)
                answer(true);
            else if (target == _no)
                answer(false);
        });
    });
}

void GamePopupYesNo::init(const std::string& question, std::function<void(bool)> onAnswer)
{
    build();
    _text->setText(question);
    _onAnswer = std::move(onAnswer);
}

void GamePopupYesNo::answer(bool yes)
{
    // A second tap before the popup is gone must not answer twice.
    auto onAnswer = std::exchange(_onAnswer, {});
    PopupManager::releaseLock(*this);
    removeFromParent();
    if (onAnswer)
        onAnswer(yes);
}
