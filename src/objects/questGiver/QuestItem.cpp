#include "objects/questGiver/QuestItem.h"

#include "common/AssetNames.h"
#include "model/quests/BaseQuest.h"
#include "objects/quests/QuestRowParts.h"

using namespace engine::display;
using namespace objects::quests;

namespace objects::questGiver {

namespace {

// Design units inside the row.
constexpr float textX = 112, textWidth = 488;
constexpr float infoX = 616, acceptX = 712, buttonY = 14;

const AssetNames::Registration assetNames("objects::questGiver::QuestItem",
    {{AssetKind::Texture, "quest_giver/quest_icon1"}, {AssetKind::Texture, "quest_giver/button_info"},
        {AssetKind::Texture, "quest_giver/button_accept_quest"}});

}

QuestItem::QuestItem(std::shared_ptr<model::quests::BaseQuest> quest) : _quest(std::move(quest)) {}

void QuestItem::onAddedToStage()
{
    addImage("quest_giver/quest_icon1", 0, 8)->setName("icon");
    _name = addChildPos(rowText(textWidth, 40, _quest->name(), kNameSize), textX, 6);
    _name->setName("name");
    _description = addChildPos(rowText(textWidth, 62, _quest->description(), kDescriptionSize), textX, 46);
    _description->setAlpha(kDescriptionAlpha);
    _description->setName("description");

    _info = addButton("quest_giver/button_info", infoX, buttonY, 1, BUTTON_INFO);
    _accept = addButton("quest_giver/button_accept_quest", acceptX, buttonY, 1, BUTTON_ACCEPT);
    addChildPos(rowRule(kWidth), 0, kHeight + 14);

    _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
        auto target = e.target();
        if (target && target == _info)
            dispatchEventWith(EVENT_INFO, true, _quest);
        else if (target && target == _accept)
            dispatchEventWith(EVENT_ACCEPT, true, _quest);
    });
}

void QuestItem::dispose()
{
    _buttonListener.reset();
    SpriteAddedToStage::dispose();
}

}
