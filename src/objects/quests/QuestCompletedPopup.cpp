#include "objects/quests/QuestCompletedPopup.h"

#include "common/AssetNames.h"
#include "globals/Utils.h"
#include "model/items/Item.h"
#include "model/quests/BaseQuest.h"
#include "objects/ItemImage.h"
#include "objects/victory/SheetText.h"
#include "screens/PopupManager.h"

#include <string>
#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("QuestCompletedPopup", {
    {AssetKind::Texture, "victory/bg"},
    {AssetKind::Texture, "controls/button_ok"},
    {AssetKind::TextKey, "Squest_success"},
    {AssetKind::TextKey, "Squest_completed"},
    {AssetKind::TextKey, "Squest_gold"},
    {AssetKind::TextKey, "Squest_mitem"},
});

// The sheet is 760 x 560: the text above, the reward picture under it, OK over the
// bottom edge.
constexpr float kWidth = 760;
constexpr float kRewardY = 330;

}

QuestCompletedPopup::QuestCompletedPopup()
{
    setScale(0.5f);
}

void QuestCompletedPopup::build()
{
    if (_built)
        return;
    _built = true;
    addImage("victory/bg");
    _text = addChildPos(sheet_text::make(660, 290, 25), 50, 28);
    _text->setName("text");
    _ok = addButton("controls/button_ok", (kWidth - 220) / 2, 505, 1, BUTTON_OK, false);
    _okListener = _ok->addEventListener(Event::TRIGGERED, [this](Event&) { onOk(); });
}

std::string QuestCompletedPopup::textFor(const model::quests::BaseQuest& quest)
{
    const std::string item = quest.rewardItem ? quest.rewardItem->fullName() : "";
    return Utils::getLocalizedString("Squest_success") + "\n" + Utils::getLocalizedString("Squest_completed")
        + Utils::getLocalizedString(quest.name()) + "\n" + Utils::getLocalizedString("Squest_gold")
        + std::to_string(quest.rewardGold()) + "\n" + Utils::getLocalizedString("Squest_mitem") + "\n<color='"
        + kItemColour + "'>" + item + "</color>";
}

void QuestCompletedPopup::init(const std::shared_ptr<model::quests::BaseQuest>& quest, std::function<void()> onClose)
{
    build();
    _onClose = std::move(onClose);
    dropReward();
    if (!quest)
        return;
    _text->setText(textFor(*quest));
    if (!quest->rewardItem)
        return;
    _reward = addChildPos(ItemImage::create(quest->rewardItem), (kWidth - ItemImage::kFrameSize) / 2, kRewardY);
    _reward->setName("reward");
    _reward->setShowInfo(true);
}

void QuestCompletedPopup::dropReward()
{
    if (!_reward)
        return;
    _reward->removeFromParent();
    _reward->dispose();
    _reward.reset();
}

void QuestCompletedPopup::onOk()
{
    auto onClose = std::exchange(_onClose, {});
    dropReward();
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
