#pragma once
#include "base/SpriteAddedToStage.h"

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
class QuestCompletedPopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";
    static constexpr const char* kItemColour = "0x43C1D7";

    QuestCompletedPopup();

    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showQuestCompletedPopup, which centres and locks.
    void init(const std::shared_ptr<model::quests::BaseQuest>& quest, std::function<void()> onClose = {});

    static std::string textFor(const model::quests::BaseQuest& quest);

    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<ItemImage>& rewardPicture() const { return _reward; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }

private:
    void onOk();
    void dropReward();

    bool _built = false;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<ItemImage> _reward;
    std::shared_ptr<engine::display::Button> _ok;
    std::function<void()> _onClose;
    engine::Subscription _okListener;
};
