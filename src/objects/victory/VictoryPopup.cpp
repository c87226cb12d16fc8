#include "objects/victory/VictoryPopup.h"

#include "Assets.h"
#include "base/persistent/FieldTable.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/battle/BattleResult.h"
#include "objects/victory/SheetText.h"
#include "objects/victory/VictoryPopupScroll.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("VictoryPopup", {
    {AssetKind::Texture, "victory/bg"},
    {AssetKind::Texture, "controls/button_ok"},
    {AssetKind::Texture, "victory/button_forward"},
    {AssetKind::Texture, "victory/button_backward"},
    {AssetKind::Font, Assets::FontRumpelBorderName},
    {AssetKind::TextKey, "Svictory_victory"},
    {AssetKind::TextKey, "Svictory_exp"},
    {AssetKind::TextKey, "Svictory_levelup"},
    {AssetKind::TextKey, "Svictory_levelups"},
    {AssetKind::TextKey, "Svictory_next_level"},
    {AssetKind::TextKey, "Svictory_gold"},
    {AssetKind::TextKey, "Svictory_items"},
    {AssetKind::TextKey, "Svictory_items_from"},
});

// The sheet is 760 x 560 on the design grid; the strip sits in its lower half with
// the arrows either side, OK over the bottom edge.
constexpr float kWidth = 760;
constexpr float kStripX = (kWidth - VictoryPopupScroll::kPageWidth) / 2;
constexpr float kStripY = 318;
constexpr float kArrowY = kStripY + (VictoryPopupScroll::kClipHeight - 96) / 2;

std::string whole(double value)
{
    return persistent::numberText(value);
}

}

VictoryPopup::VictoryPopup()
{
    setScale(0.5f);
}

void VictoryPopup::build()
{
    if (_built)
        return;
    _built = true;
    addImage("victory/bg");
    _text = addChildPos(sheet_text::make(660, 290, 25), 50, 28);
    _text->setName("text");
    _backward = addButton("victory/button_backward", kStripX - 110, kArrowY, 1, BUTTON_BACKWARD, false);
    _forward = addButton("victory/button_forward", kStripX + VictoryPopupScroll::kPageWidth + 14, kArrowY, 1,
        BUTTON_FORWARD, false);
    _ok = addButton("controls/button_ok", (kWidth - 220) / 2, 505, 1, BUTTON_OK, false);
    _okListener = _ok->addEventListener(Event::TRIGGERED, [this](Event&) { onOk(); });
    _forwardListener = _forward->addEventListener(Event::TRIGGERED, [this](Event&) {
        if (_strip)
            _strip->shiftRight();
    });
    _backwardListener = _backward->addEventListener(Event::TRIGGERED, [this](Event&) {
        if (_strip)
            _strip->shiftLeft();
    });
}

std::string VictoryPopup::textFor(const model::battle::BattleResult& result)
{
    std::string levels;
    if (result.levelUps == 1)
        levels = Utils::getLocalizedString("Svictory_levelup");
    else if (result.levelUps > 1)
        levels = Utils::subtituteLocalized("Svictory_levelups", whole(result.levelUps));
    if (!levels.empty())
        levels = " (<color='" + std::string(kLevelColour) + "'>" + levels + "</color>)";
    return Utils::getLocalizedString("Svictory_victory") + "\n" + Utils::getLocalizedString("Svictory_exp")
        + whole(result.expEarned) + levels + "\n" + Utils::getLocalizedString("Svictory_next_level")
        + whole(result.expToLevelUp) + "\n" + Utils::getLocalizedString("Svictory_gold") + Helper::formatNumber(result.goldEarned)
        + "\n" + kSeparator + "\n" + Utils::getLocalizedString("Svictory_items") + "\n"
        + Utils::getLocalizedString("Svictory_items_from");
}

void VictoryPopup::init(const std::shared_ptr<model::battle::BattleResult>& result, std::function<void()> onClose)
{
    build();
    _onClose = std::move(onClose);
    dropStrip();
    if (!result)
        return;
    result->init();
    _strip = addChildPos(std::make_shared<VictoryPopupScroll>(), kStripX, kStripY);
    _strip->setName("strip");
    _strip->update(result->items, result->useItemsDict);
    const bool paging = result->items.size() > 2;
    _forward->setVisible(paging);
    _backward->setVisible(paging);
    _text->setText(textFor(*result));
}

void VictoryPopup::dropStrip()
{
    if (!_strip)
        return;
    _strip->removeFromParent();
    _strip->dispose();
    _strip.reset();
}

void VictoryPopup::onOk()
{
    // The callback may show this sheet again with a new callback: take it first.
    auto onClose = std::exchange(_onClose, {});
    dropStrip();
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
