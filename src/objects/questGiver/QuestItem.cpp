/*
 * Lays out one quest offer by handing the shared row builder its pictures, positions and accept
 * action when the row joins the stage.
 */
#include "objects/questGiver/QuestItem.h"

#include "common/AssetNames.h"
#include "model/quests/BaseQuest.h"

namespace objects::questGiver {

namespace {

const AssetNames::Registration assetNames("objects::questGiver::QuestItem",
    {{AssetKind::Texture, "quest_giver/quest_icon1"}, {AssetKind::Texture, "quest_giver/button_info"},
        {AssetKind::Texture, "quest_giver/button_accept_quest"}});

}

QuestItem::QuestItem(std::shared_ptr<model::quests::BaseQuest> quest) : QuestRow(std::move(quest)) {}

void QuestItem::onAddedToStage()
{
    // The text column ends at 112 + 488 = 600, 16 short of the info button at 616. ruleY comes to
    // 112 + 14 = 126, inside the 142.5 step between rows.
    build({.icon = "quest_giver/quest_icon1",
        .iconY = 8,
        .name = quest()->name(),
        .textX = 112,
        .textWidth = 488,
        .nameY = 6,
        .nameHeight = 40,
        .descriptionY = 46,
        .descriptionHeight = 62,
        .infoTexture = "quest_giver/button_info",
        .infoX = 616,
        .actionTexture = "quest_giver/button_accept_quest",
        .actionButton = BUTTON_ACCEPT,
        .actionEvent = EVENT_ACCEPT,
        .actionX = 712,
        .buttonY = 14,
        .width = kWidth,
        .ruleY = kHeight + 14});
}

}
