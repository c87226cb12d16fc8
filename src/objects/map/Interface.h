#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <string>

namespace model {
class MapTileModel;
}

namespace objects::map {

class Expbar;

// The map's head-up display on the 960 x 640 grid at half scale: level, experience,
// health, mana and gold along a carved branch at the top, and the pause, quests and
// inventory buttons down the right edge with the town or the rest button at its foot.
// Its buttons are under the input lock; their taps bubble up as triggered events named
// by the button, and the map screen acts on them.
class Interface : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_PAUSE = "BUTTON_PAUSE";
    static constexpr const char* BUTTON_QUESTS = "BUTTON_QUESTS";
    static constexpr const char* BUTTON_INVENTORY = "BUTTON_INVENTORY";
    static constexpr const char* BUTTON_TOWN = "BUTTON_TOWN";
    static constexpr const char* BUTTON_REST = "BUTTON_REST";
    static constexpr float LABEL_SIZE = 26;

    Interface();
    void onAddedToStage() override;

    void setLevel(unsigned level);
    void setHealth(double current, double max);
    void setMana(double current, double max);
    void setMoney(double gold);
    void setExpRation(double ratio);
    // Town button on a town, rest button on an ordinary tile, neither otherwise.
    void setCheckpointUI(const std::shared_ptr<model::MapTileModel>& tile);
    void hideTownAndRest();

    const std::shared_ptr<engine::display::Button>& buttonPause() const { return _buttonPause; }
    const std::shared_ptr<engine::display::Button>& buttonQuests() const { return _buttonQuests; }
    const std::shared_ptr<engine::display::Button>& buttonInventory() const { return _buttonInventory; }
    const std::shared_ptr<engine::display::Button>& buttonTown() const { return _buttonTown; }
    const std::shared_ptr<engine::display::Button>& buttonRest() const { return _buttonRest; }
    const std::shared_ptr<Expbar>& expBar() const { return _expBar; }
    std::string levelText() const;
    std::string healthText() const;
    std::string manaText() const;

private:
    std::shared_ptr<engine::display::TextField> addLabel(const std::string& name, float x, float width);

    std::shared_ptr<engine::display::Button> _buttonPause;
    std::shared_ptr<engine::display::Button> _buttonQuests;
    std::shared_ptr<engine::display::Button> _buttonInventory;
    std::shared_ptr<engine::display::Button> _buttonTown;
    std::shared_ptr<engine::display::Button> _buttonRest;
    std::shared_ptr<engine::display::TextField> _lblLevel;
    std::shared_ptr<engine::display::TextField> _lblHealth;
    std::shared_ptr<engine::display::TextField> _lblMana;
    std::shared_ptr<engine::display::TextField> _lblMoney;
    std::shared_ptr<Expbar> _expBar;
};

}
