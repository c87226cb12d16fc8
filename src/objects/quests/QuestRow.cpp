/*
 * Builds a row from the measurements a subclass passes in and turns presses of its buttons into
 * events that carry the quest. The subclass calls build from its own onAddedToStage; dispose drops
 * the listener.
 */
#include "objects/quests/QuestRow.h"

#include "model/quests/BaseQuest.h"
#include "objects/quests/QuestRowParts.h"

using namespace engine::display;

namespace objects::quests {

QuestRow::QuestRow(std::shared_ptr<model::quests::BaseQuest> quest) : _quest(std::move(quest)) {}

// Needs a non-null quest. Each call adds a whole new set of children, so it is meant to run once
// per row.
void QuestRow::build(const Parts& parts)
{
    addImage(parts.icon, 0, parts.iconY)->setName("icon");
    _name = addChildPos(rowText(parts.textWidth, parts.nameHeight, parts.name, kNameSize), parts.textX, parts.nameY);
    _name->setName("name");
    _description = addChildPos(rowText(parts.textWidth, parts.descriptionHeight, _quest->description(),
                                   kDescriptionSize),
        parts.textX, parts.descriptionY);
    _description->setAlpha(kDescriptionAlpha);
    _description->setName("description");

    _info = addButton(parts.infoTexture, parts.infoX, parts.buttonY, 1, BUTTON_INFO);
    if (!parts.actionTexture.empty())
        _action = addButton(parts.actionTexture, parts.actionX, parts.buttonY, 1, parts.actionButton);
    addChildPos(rowRule(parts.width), 0, parts.ruleY);

    // One listener on the row serves both buttons and tells them apart by target. The event name
    // is captured by value because parts may be a temporary that is gone when a button is pressed.
    _buttonListener = addEventListener(Event::TRIGGERED, [this, actionEvent = parts.actionEvent](Event& e) {
        auto target = e.target();
        if (!target)
            return;
        if (target == _info)
            dispatchEventWith(EVENT_INFO, true, _quest);
        else if (_action && target == _action)
            dispatchEventWith(actionEvent, true, _quest);
    });
}

void QuestRow::dispose()
{
    _buttonListener.reset();
    SpriteAddedToStage::dispose();
}

}
