/*
 * Fills the sheet of a won battle from its result, text above and item strip below. init sets the
 * order: startShow builds the sheet, the result is initialised, and then its items and numbers are
 * read.
 */
#include "objects/victory/VictoryPopup.h"

#include "base/persistent/FieldTable.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/battle/BattleResult.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("VictoryPopup", {
    {AssetKind::TextKey, "Svictory_victory"},
    {AssetKind::TextKey, "Svictory_exp"},
    {AssetKind::TextKey, "Svictory_levelup"},
    {AssetKind::TextKey, "Svictory_levelups"},
    {AssetKind::TextKey, "Svictory_next_level"},
    {AssetKind::TextKey, "Svictory_gold"},
    {AssetKind::TextKey, "Svictory_items"},
    {AssetKind::TextKey, "Svictory_items_from"},
});

std::string whole(double value)
{
    return persistent::numberText(value);
}

}

void VictoryPopup::buildParts()
{
    addText(50, 28, 660, 290);
    addArrows();
}

std::string VictoryPopup::textFor(const model::battle::BattleResult& result)
{
    std::string levels;
    // No level gained leaves the text empty, and with it the brackets below; 1 has its own
    // wording, while 3 puts the number into the plural line.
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
    startShow(std::move(onClose));
    if (!result)
        return;
    // Comes before the first read of the result, since textFor expects it already folded.
    result->init();
    showItems(result->items, result->useItemsDict);
    // Three items or more show the arrows, two or fewer hide them. It is set at every show because
    // the sheet is reused and would otherwise keep the last show's state.
    setArrowsVisible(result->items.size() > 2);
    textField()->setText(textFor(*result));
}
