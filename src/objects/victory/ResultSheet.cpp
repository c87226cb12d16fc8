/*
 * Carries a sheet through its shows: built once, started with a new callback each time, closed by
 * OK. A subclass calls startShow before it touches the text field or the buttons, since that call
 * makes them.
 */
#include "objects/victory/ResultSheet.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "objects/victory/SheetText.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("ResultSheet", {
    {AssetKind::Texture, "victory/bg"},
    {AssetKind::Texture, "controls/button_ok"},
    {AssetKind::Font, Assets::FontRumpelBorderName},
});

constexpr float kOkWidth = 220, kOkY = 505;
constexpr float kTextSize = 25;
}

ResultSheet::ResultSheet()
{
    setScale(0.5f);
}

void ResultSheet::build()
{
    buildOnce(_built, [this] {
        addImage("victory/bg");
        buildParts();
        // Centred across the sheet: (760 - 220) / 2 = 270.
        _ok = addButton("controls/button_ok", (kWidth - kOkWidth) / 2, kOkY, 1, BUTTON_OK, false);
        _okListener = _ok->addEventListener(Event::TRIGGERED, [this](Event&) { onOk(); });
    });
}

std::shared_ptr<TextField> ResultSheet::addText(float x, float y, float width, float height, VAlign vAlign)
{
    _text = addChildPos(sheet_text::make(width, height, kTextSize, vAlign), x, y);
    _text->setName("text");
    return _text;
}

void ResultSheet::startShow(std::function<void()> onClose)
{
    build();
    dropShown();
    _onClose = std::move(onClose);
}

void ResultSheet::onOk()
{
    // The callback may show this sheet again with a new callback: take it first.
    auto onClose = std::exchange(_onClose, {});
    dropShown();
    removeFromParent();
    // The lock is given back before the callback runs, so a popup opened from there does not meet
    // this sheet's lock.
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
