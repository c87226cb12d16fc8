#include "objects/quests/ChallengeCompletePopup.h"

#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "model/challenges/BaseChallenge.h"
#include "objects/victory/SheetText.h"
#include "objects/victory/VictoryPopupScroll.h"
#include "screens/PopupManager.h"

#include <string>
#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("ChallengeCompletePopup", {
    {AssetKind::Texture, "victory/bg"},
    {AssetKind::Texture, "victory/challenge_victory_sign"},
    {AssetKind::Texture, "victory/challenge_fail_sign"},
    {AssetKind::Texture, "controls/button_ok"},
    {AssetKind::Texture, "victory/button_forward"},
    {AssetKind::Texture, "victory/button_backward"},
    {AssetKind::TextKey, "Schallenge_complete"},
    {AssetKind::TextKey, "Schallenge_gold"},
    {AssetKind::TextKey, "Schallenge_got_items"},
    {AssetKind::TextKey, "Schallenge_failed"},
    {AssetKind::TextKey, "Schallenge_did_not_meet"},
    {AssetKind::TextKey, "Schallenge_bette_luck"},
});

// The sheet is 760 x 560: the sign crowns it, the text under the sign, the strip
// in the lower part between the arrows, OK over the bottom edge.
constexpr float kWidth = 760;
constexpr float kStripX = (kWidth - VictoryPopupScroll::kPageWidth) / 2;
constexpr float kStripY = 318;
constexpr float kArrowY = kStripY + (VictoryPopupScroll::kClipHeight - 96) / 2;

bool succeeded(const model::challenges::BaseChallenge& challenge)
{
    return challenge.status == globals::StrConsts::questStatusSuccess;
}

}

ChallengeCompletePopup::ChallengeCompletePopup()
{
    setScale(0.5f);
}

void ChallengeCompletePopup::build()
{
    if (_built)
        return;
    _built = true;
    addImage("victory/bg");
    _victorySign = addImage("victory/challenge_victory_sign", 180, 14);
    _failSign = addImage("victory/challenge_fail_sign", 180, 14);
    _text = addChildPos(sheet_text::make(660, 140, 25, VAlign::Top), 50, 176);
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
    build();
    dropStrip();
    _onClose = std::move(onClose);
    const bool success = challenge && succeeded(*challenge);
    // A failure has no strip: its lines take the room the strip would have.
    _text->setBoxSize(660, success ? 140 : 300);
    _text->setText(challenge ? textFor(*challenge) : "");
    _victorySign->setVisible(success);
    _failSign->setVisible(!success);
    // A success pages whatever the number of items; the strip refuses what it cannot do.
    _forward->setVisible(success);
    _backward->setVisible(success);
    if (!success)
        return;
    _strip = addChildPos(std::make_shared<VictoryPopupScroll>(), kStripX, kStripY);
    _strip->setName("strip");
    _strip->update(challenge->rewardItems);
}

void ChallengeCompletePopup::dropStrip()
{
    if (!_strip)
        return;
    _strip->removeFromParent();
    _strip->dispose();
    _strip.reset();
}

void ChallengeCompletePopup::onOk()
{
    auto onClose = std::exchange(_onClose, {});
    dropStrip();
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
