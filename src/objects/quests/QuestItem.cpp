#include "objects/quests/QuestItem.h"

#include "common/AssetNames.h"
#include "model/quests/BaseQuest.h"
#include "model/quests/MonumentalQuest.h"
#include "objects/quests/QuestRowParts.h"

using namespace engine::display;

namespace objects::quests {

namespace {

// Design units inside the row.
constexpr float textX = 112, textWidth = 548;
constexpr float infoX = 676, cancelX = 772, buttonY = 10;

const AssetNames::Registration assetNames("objects::quests::QuestItem",
    {{AssetKind::Texture, "quests/quest_icon1"}, {AssetKind::Texture, "quests/quest_icon2"},
        {AssetKind::Texture, "quests/button_info"}, {AssetKind::Texture, "quests/button_remove_quest"}});

}

QuestItem::QuestItem(std::shared_ptr<model::quests::BaseQuest> quest) : _quest(std::move(quest)) {}

void QuestItem::onAddedToStage()
{
    // The first story quest wears the story's seal; every other quest the plain one.
    const bool story = std::dynamic_pointer_cast<model::quests::MonumentalQuest>(_quest) != nullptr;
    addImage(story ? "quests/quest_icon2" : "quests/quest_icon1", 0, 6)->setName("icon");

    _name = addChildPos(rowText(textWidth, 40, _quest->name() + " (" + _quest->progress() + ")", kNameSize), textX, 4);
    _name->setName("name");
    _description = addChildPos(rowText(textWidth, 54, _quest->description(), kDescriptionSize), textX, 44);
    _description->setAlpha(kDescriptionAlpha);
    _description->setName("description");

    _info = addButton("quests/button_info", infoX, buttonY, 1, BUTTON_INFO);
    if (_quest->isCancellable()) {
        _cancel = addButton("quests/button_remove_quest", cancelX, buttonY, 1, BUTTON_CANCEL);
    }
    addChildPos(rowRule(kWidth), 0, kHeight + 21);

    _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
        auto target = e.target();
        if (!target)
            return;
        if (target == _info)
            dispatchEventWith(EVENT_INFO, true, _quest);
        else if (_cancel && target == _cancel)
            dispatchEventWith(EVENT_CANCEL, true, _quest);
    });
}

void QuestItem::dispose()
{
    _buttonListener.reset();
    SpriteAddedToStage::dispose();
}

}
