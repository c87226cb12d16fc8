/*
 * Fills the result sheet for one finished quest: init starts the show, sets the text and adds a
 * picture if there is a reward item, and dropShown takes that picture away again.
 */
#include "objects/quests/QuestCompletedPopup.h"

#include "common/AssetNames.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "model/items/Item.h"
#include "model/quests/BaseQuest.h"
#include "objects/ItemImage.h"

#include <string>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("QuestCompletedPopup", {
    {AssetKind::TextKey, "Squest_success"},
    {AssetKind::TextKey, "Squest_completed"},
    {AssetKind::TextKey, "Squest_gold"},
    {AssetKind::TextKey, "Squest_mitem"},
});

// The text above, the reward picture under it.
constexpr float kRewardY = 330;

}

void QuestCompletedPopup::buildParts()
{
    addText(50, 28, 660, 290);
}

// Without a reward item the last line is an empty coloured tag, while the heading above it stays.
std::string QuestCompletedPopup::textFor(const model::quests::BaseQuest& quest)
{
    const std::string item = quest.rewardItem ? quest.rewardItem->fullName() : "";
    return Utils::getLocalizedString("Squest_success") + "\n" + Utils::getLocalizedString("Squest_completed")
        + Utils::getLocalizedString(quest.name()) + "\n" + Utils::getLocalizedString("Squest_gold")
        + std::to_string(quest.rewardGold()) + "\n" + Utils::getLocalizedString("Squest_mitem") + "\n<color='"
        + Palette::tagValue(Palette::magic) + "'>" + item + "</color>";
}

void QuestCompletedPopup::init(const std::shared_ptr<model::quests::BaseQuest>& quest, std::function<void()> onClose)
{
    // Comes before the null check, so onClose is handed over even when there is no quest to
    // describe.
    startShow(std::move(onClose));
    if (!quest)
        return;
    textField()->setText(textFor(*quest));
    if (!quest->rewardItem)
        return;
    // Half of the width left over on the sheet goes to each side, which centres the frame.
    _reward = addChildPos(ItemImage::create(quest->rewardItem), (kWidth - ItemImage::kFrameSize) / 2, kRewardY);
    _reward->setName("reward");
    _reward->setShowInfo(true);
}

// The reset makes a second call harmless and leaves rewardPicture() null until the next reward.
void QuestCompletedPopup::dropShown()
{
    if (!_reward)
        return;
    _reward->removeFromParent();
    _reward->dispose();
    _reward.reset();
}
