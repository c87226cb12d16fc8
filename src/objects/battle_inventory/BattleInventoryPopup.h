#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

namespace model::battle {
class BattleModel;
}
namespace model::items {
class InventoryItem;
class UseItem;
}

namespace objects::battle_inventory {

class ItemsContainer;

// The consumables the hero may use in battle, one row each. A use is first put to the
// battle's check; an accepted one closes the list and hands the consumable to the
// battle screen. Made anew for each opening by PopupManager::showBattleInventory and put
// on the stage directly; it locks nothing, but a transparent cover over the whole stage
// behind it keeps every touch away from the battle below while it is open.
class BattleInventoryPopup : public SpriteAddedToStage {
public:
    using OnUse = std::function<void(const std::shared_ptr<model::items::UseItem>&)>;

    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr const char* COVER = "cover";
    static constexpr float ListX = 10;
    static constexpr float ListY = 58;

    BattleInventoryPopup(std::shared_ptr<model::battle::BattleModel> battle, OnUse onUse);
    ~BattleInventoryPopup() override;

    // The one open now, if any (one closed but still held somewhere is not).
    static std::shared_ptr<BattleInventoryPopup> current();

    void onAddedToStage() override;
    void dispose() override;
    // Lays the cover behind it over the whole stage; once it stands where it is shown.
    void coverStage();

    const std::shared_ptr<ItemsContainer>& list() const { return _list; }
    bool isOpen() const { return _isOpen; }

private:
    void onInfo(const std::shared_ptr<model::items::InventoryItem>& entry);
    void onUse(const std::shared_ptr<model::items::InventoryItem>& entry);
    void onBack();
    void close();
    static void advanceTutorial();

    std::shared_ptr<model::battle::BattleModel> _battle;
    OnUse _onUse;
    std::shared_ptr<ItemsContainer> _list;
    bool _isOpen = false;
    static inline std::weak_ptr<BattleInventoryPopup> _current;
    engine::Subscription _buttons;
    engine::Subscription _infoClicks;
    engine::Subscription _useClicks;
};

}
