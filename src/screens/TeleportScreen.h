#pragma once
#include "base/BaseScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

class TeleportScroll;
class TeleportScrollBG;
namespace model {
class MapTileModel;
}

// The teleport, opened from the town's ankh: every town the hero has visited, as
// numbered castles on a paged strip over a slower valley; for 10 gold and a yes the
// hero stands in the selected town and its town screen opens. It keeps nothing: every
// visit rebuilds the strip from the stored road.
class TeleportScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_TELEPORT = "BUTTON_TELEPORT";
    static constexpr const char* BUTTON_NEXT = "BUTTON_NEXT";
    static constexpr const char* BUTTON_PREV = "BUTTON_PREV";
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr unsigned kPrice = 10;
    // The valley moves this many times less than the towns.
    static constexpr double kParallax = 6;

    TeleportScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // The visited towns of the stored road, in road order: towns inside the explored
    // range.
    static std::vector<std::shared_ptr<model::MapTileModel>> visitedCheckpoints();
    // The hero's town: the first visited town at or beyond his position; -1 for none.
    static int64_t currentTownIndex(const std::vector<std::shared_ptr<model::MapTileModel>>& towns,
        uint32_t position);
    // The visited town nearest to the position (the earlier of two as near); -1 for none.
    static int64_t nearestTownIndex(const std::vector<std::shared_ptr<model::MapTileModel>>& towns,
        uint32_t position);

    const std::shared_ptr<TeleportScroll>& scrollContainer() const { return _scrollContainer; }
    const std::shared_ptr<TeleportScrollBG>& scrollContainerBG() const { return _scrollContainerBG; }
    const std::shared_ptr<engine::display::TextField>& ticker() const { return _ticker; }
    const std::vector<std::shared_ptr<model::MapTileModel>>& visited() const { return _visitedCheckpoints; }

private:
    void onButton(const std::string& name);
    // The hero's town, or, when it cannot be selected, the nearest one, logged.
    void selectCurrentTown();
    void teleport();
    void teleportTo(uint32_t index);
    // Whether a town other than the one the hero stands in is selected.
    bool hasOtherTownSelected() const;

    std::shared_ptr<TeleportScroll> _scrollContainer;
    std::shared_ptr<TeleportScrollBG> _scrollContainerBG;
    std::shared_ptr<engine::display::Button> _buttonTeleport;
    std::shared_ptr<engine::display::Button> _buttonNext;
    std::shared_ptr<engine::display::Button> _buttonPrev;
    std::shared_ptr<engine::display::Button> _buttonBack;
    std::shared_ptr<engine::display::TextField> _ticker;
    std::vector<std::shared_ptr<model::MapTileModel>> _visitedCheckpoints;
};
