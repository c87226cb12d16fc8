#pragma once
#include "objects/victory/ResultSheet.h"

#include <functional>
#include <memory>
#include <string>

namespace model::quests {
class BaseQuest;
}
class ItemImage;

// Shows a quest that has succeeded: its name, the gold it paid and the picture of
// its reward item, which opens the item's card. One instance is kept by the popup
// manager; each show makes its own reward picture.
class QuestCompletedPopup : public ResultSheet {
public:

    QuestCompletedPopup() = default;

    // Shown only through PopupManager::showQuestCompletedPopup, which centres and locks.
    void init(const std::shared_ptr<model::quests::BaseQuest>& quest, std::function<void()> onClose = {});

    static std::string textFor(const model::quests::BaseQuest& quest);

    const std::shared_ptr<ItemImage>& rewardPicture() const { return _reward; }

protected:
    void buildParts() override;
    void dropShown() override;

private:
    std::shared_ptr<ItemImage> _reward;
};
