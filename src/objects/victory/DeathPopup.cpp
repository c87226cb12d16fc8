/*
 * Composes the text of a lost battle anew at each show, under a sign that is built once with the
 * sheet.
 */
#include "objects/victory/DeathPopup.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Utils.h"


using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("DeathPopup", {
    {AssetKind::Texture, "victory/death_sign"},
    {AssetKind::TextKey, "Sdeath_hero_dead"},
    {AssetKind::TextKey, "Sdeath_no_worries"},
    {AssetKind::TextKey, "Sdeath_no_death_toll"},
    {AssetKind::TextKey, "Sdeath_death_toll"},
    {AssetKind::TextKey, "Sdeath_death_toll_calc"},
});

}

void DeathPopup::buildParts()
{
    // The sign (400 x 160) crowns the sheet.
    addImage("victory/death_sign", 180, 20);
    addText(60, 185, 640, 300);
}

std::string DeathPopup::textFor(double deathToll)
{
    std::string text = Utils::getLocalizedString("Sdeath_hero_dead") + "\n" + kSeparator + "\n"
        + Utils::getLocalizedString("Sdeath_no_worries") + "\n" + kSeparator + "\n";
    // A toll of exactly 0 gets one closing line; any other value gets two, the first with the
    // formatted toll put into it.
    if (deathToll == 0)
        return text + Utils::getLocalizedString("Sdeath_no_death_toll");
    return text + Utils::subtituteLocalized("Sdeath_death_toll", Helper::formatNumber(deathToll)) + "\n"
        + Utils::getLocalizedString("Sdeath_death_toll_calc");
}

void DeathPopup::init(double deathToll, std::function<void()> onClose)
{
    // Must come first: it builds the sheet if that has not happened yet, and with it the text
    // field used next.
    startShow(std::move(onClose));
    textField()->setText(textFor(deathToll));
}
