/*
 * Turns a quest into the layout of a journal row and leaves the building and the button events to
 * QuestRow. What varies with the quest is its seal, its texts and whether the second button
 * exists.
 */
#include "objects/quests/QuestItem.h"

#include "common/AssetNames.h"
#include "model/quests/BaseQuest.h"
#include "model/quests/MonumentalQuest.h"

namespace objects::quests {

namespace {

const AssetNames::Registration assetNames("objects::quests::QuestItem",
    {{AssetKind::Texture, "quests/quest_icon1"}, {AssetKind::Texture, "quests/quest_icon2"},
        {AssetKind::Texture, "quests/button_info"}, {AssetKind::Texture, "quests/button_remove_quest"}});

}

QuestItem::QuestItem(std::shared_ptr<model::quests::BaseQuest> quest) : QuestRow(std::move(quest)) {}

void QuestItem::onAddedToStage()
{
    // The first story quest wears the story's seal; every other quest the plain one.
    const bool story = std::dynamic_pointer_cast<model::quests::MonumentalQuest>(quest()) != nullptr;
    // An empty action texture makes build skip the second button, so cancelButton() stays null for
    // a quest that is not cancellable. The texts end at 112 + 548 = 660, clear of the info button
    // at 676. The rule lies at 121.
    build({.icon = story ? "quests/quest_icon2" : "quests/quest_icon1",
        .iconY = 6,
        .name = quest()->name() + " (" + quest()->progress() + ")",
        .textX = 112,
        .textWidth = 548,
        .nameY = 4,
        .nameHeight = 40,
        .descriptionY = 44,
        .descriptionHeight = 54,
        .infoTexture = "quests/button_info",
        .infoX = 676,
        .actionTexture = quest()->isCancellable() ? "quests/button_remove_quest" : "",
        .actionButton = BUTTON_CANCEL,
        .actionEvent = EVENT_CANCEL,
        .actionX = 772,
        .buttonY = 10,
        .width = kWidth,
        .ruleY = kHeight + 21});
}

}
