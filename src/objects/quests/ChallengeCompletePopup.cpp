/*
 * Shows the outcome of a challenge on the shared strip sheet. buildParts makes both signs, the
 * text and the arrows, and init then sets them for one show: the victory sign with text, arrows
 * and item strip, or the fail sign with a taller text. The same status test picks the wording and
 * the layout, so the two agree.
 */
#include "objects/quests/ChallengeCompletePopup.h"

#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "model/challenges/BaseChallenge.h"

#include <string>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("ChallengeCompletePopup", {
    {AssetKind::Texture, "victory/challenge_victory_sign"},
    {AssetKind::Texture, "victory/challenge_fail_sign"},
    {AssetKind::TextKey, "Schallenge_complete"},
    {AssetKind::TextKey, "Schallenge_gold"},
    {AssetKind::TextKey, "Schallenge_got_items"},
    {AssetKind::TextKey, "Schallenge_failed"},
    {AssetKind::TextKey, "Schallenge_did_not_meet"},
    {AssetKind::TextKey, "Schallenge_bette_luck"},
});

// The signs crown the sheet; the text under them, above the strip.
constexpr float kTextWidth = 660, kSuccessTextHeight = 140, kFailureTextHeight = 300;

bool succeeded(const model::challenges::BaseChallenge& challenge)
{
    return challenge.status == globals::StrConsts::questStatusSuccess;
}

}

void ChallengeCompletePopup::buildParts()
{
    // Both signs stand at the same place, and init makes exactly one of them visible.
    _victorySign = addImage("victory/challenge_victory_sign", 180, 14);
    _failSign = addImage("victory/challenge_fail_sign", 180, 14);
    addText(50, 176, kTextWidth, kSuccessTextHeight, VAlign::Top);
    addArrows();
}

std::string ChallengeCompletePopup::textFor(const model::challenges::BaseChallenge& challenge)
{
    if (succeeded(challenge))
        return Utils::getLocalizedString("Schallenge_complete") + "\n" + challenge.name() + "\n"
            + Utils::subtituteLocalized("Schallenge_gold", Helper::formatNumber(challenge.rewardGold())) + "\n"
            + kSeparator + "\n" + Utils::getLocalizedString("Schallenge_got_items");
    return Utils::getLocalizedString("Schallenge_failed") + "\n" + challenge.name() + "\n" + kSeparator + "\n"
        + Utils::getLocalizedString("Schallenge_did_not_meet") + "\n" + kSeparator + "\n"
        + Utils::getLocalizedString("Schallenge_bette_luck");
}

void ChallengeCompletePopup::init(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
    std::function<void()> onClose)
{
    // Comes first: the text field and signs used below are made in buildParts and are not checked
    // for null, so they must exist once this call returns.
    startShow(std::move(onClose));
    // A null challenge gets the failure layout with an empty text. Success implies a challenge, so
    // the last step can read its items without another check.
    const bool success = challenge && succeeded(*challenge);
    // A failure has no strip: its lines take the room the strip would have.
    textField()->setBoxSize(kTextWidth, success ? kSuccessTextHeight : kFailureTextHeight);
    textField()->setText(challenge ? textFor(*challenge) : "");
    _victorySign->setVisible(success);
    _failSign->setVisible(!success);
    // A success pages whatever the number of items; the strip refuses what it cannot do.
    setArrowsVisible(success);
    if (success)
        showItems(challenge->rewardItems);
}
