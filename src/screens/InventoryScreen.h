#pragma once
#include "base/BaseScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class HeroDisplay;
class ScenarioOverlay;
class StatPanel;
namespace model::items {
class Item;
}
namespace objects {
class ItemTypeTabs;
}
namespace objects::inventory {
class InventoryButton;
class ItemPlace;
class ItemsContainer;
}

// Everything the hero carries, one list per item type, beside the hero dressed in his
// equipment and the stat board. A first tap selects and compares, a second tap on
// equipment puts it on or takes it off; consumables usable on the road have a use
// button. The items are the player's; the screen keeps only its selection.
class InventoryScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";

    InventoryScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // The item type of the lit tab.
    const std::string& currentType() const;
    const std::shared_ptr<model::items::Item>& selection() const { return _selection; }
    std::shared_ptr<objects::inventory::ItemsContainer> list(const std::string& type) const;
    std::shared_ptr<objects::inventory::InventoryButton> tab(const std::string& name) const;
    const std::shared_ptr<StatPanel>& panel() const { return _panel; }
    const std::shared_ptr<HeroDisplay>& hero() const { return _hero; }
    const std::shared_ptr<ScenarioOverlay>& overlay() const { return _overlay; }

private:
    void onButton(const std::string& name);
    void onRowTapped(const std::shared_ptr<objects::inventory::ItemPlace>& row);
    void onUse(const std::shared_ptr<objects::inventory::ItemPlace>& row);
    void fillUseItems();
    void refreshPanel();

    std::map<std::string, std::shared_ptr<objects::inventory::ItemsContainer>> _lists;
    std::shared_ptr<objects::ItemTypeTabs> _typeTabs;
    std::shared_ptr<StatPanel> _panel;
    std::shared_ptr<HeroDisplay> _hero;
    std::shared_ptr<ScenarioOverlay> _overlay;
    std::shared_ptr<model::items::Item> _selection;
};
