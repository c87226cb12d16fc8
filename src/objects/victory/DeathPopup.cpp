#include "objects/victory/DeathPopup.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Utils.h"
#include "objects/victory/SheetText.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("DeathPopup", {
    {AssetKind::Texture, "victory/bg"},
    {AssetKind::Texture, "victory/death_sign"},
    {AssetKind::Texture, "controls/button_ok"},
    {AssetKind::TextKey, "Sdeath_hero_dead"},
    {AssetKind::TextKey, "Sdeath_no_worries"},
    {AssetKind::TextKey, "Sdeath_no_death_toll"},
    {AssetKind::TextKey, "Sdeath_death_toll"},
    {AssetKind::TextKey, "Sdeath_death_toll_calc"},
});

}

DeathPopup::DeathPopup()
{
    setScale(0.5f);
}

void DeathPopup::build()
{
    if (_built)
        return;
    _built = true;
    // The sheet is 760 x 560; the sign (400 x 160) crowns it.
    addImage("victory/bg");
    addImage("victory/death_sign", 180, 20);
    _text = addChildPos(sheet_text::make(640, 300, 25), 60, 185);
    _text->setName("text");
    _ok = addButton("controls/button_ok", 270, 505, 1, BUTTON_OK, false);
    _okListener = _ok->addEventListener(Event::TRIGGERED, [this](Event&) { onOk(); });
}

std::string DeathPopup::textFor(double deathToll)
{
    std::string text = Utils::getLocalizedString("Sdeath_hero_dead") + "\n" + kSeparator + "\n"
        + Utils::getLocalizedString("Sdeath_no_worries") + "\n" + kSeparator + "\n";
    if (deathToll == 0)
        return text + Utils::getLocalizedString("Sdeath_no_death_toll");
    return text + Utils::subtituteLocalized("Sdeath_death_toll", Helper::formatNumber(deathToll)) + "\n"
        + Utils::getLocalizedString("Sdeath_death_toll_calc");
}

void DeathPopup::init(double deathToll, std::function<void()> onClose)
{
    build();
    _onClose = std::move(onClose);
    _text->setText(textFor(deathToll));
}

void DeathPopup::onOk()
{
    auto onClose = std::exchange(_onClose, {});
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
