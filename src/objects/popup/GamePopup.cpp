#include "objects/popup/GamePopup.h"

#include "Assets.h"
#include "Game.h"
#include "globals/Palette.h"
#include "screens/PopupManager.h"

using namespace engine::display;

GamePopup::GamePopup()
{
    setScale(0.5f);
}

void GamePopup::build()
{
    // Marked built only once every step has worked: a first build that fails (its
    // pictures not loaded yet) leaves nothing behind, and the next show builds again.
    buildOnce(_built, [this] {
        addImage("controls/popup_bg");
        _text = std::make_shared<TextField>(600, 300, "", Assets::FontRumpelName, 36, Palette::parchmentInk);
        _text->setHAlign(HAlign::Center);
        _text->setVAlign(VAlign::Center);
        _text->setKerning(false);
        _text->setAutoScale(true);
        addChildPos(_text, 60, 45);
        _ok = addButton("controls/button_ok", 250, 370, 1, BUTTON_OK, false);
        _okListener = _ok->addEventListener(Event::TRIGGERED, [this](Event&) { onOk(); });
    });
}

void GamePopup::init(const std::string& text, std::function<void()> onClose)
{
    build();
    _text->setText(text);
    _onClose = std::move(onClose);
}

void GamePopup::onOk()
{
    // The callback may show this popup again with a new callback: take it first.
    auto onClose = std::exchange(_onClose, {});
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
