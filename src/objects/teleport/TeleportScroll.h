#pragma once
#include "common/scroll/ScrollableContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Ankh;
namespace model {
class MapTileModel;
}
namespace objects::teleport {
class MapTile;
}

// The teleport's strip of visited towns: four castle shields a page, in road order,
// joined by dotted trails, the selected one marked by the bobbing ankh. The finger
// drags it (at the drag's own scale, so on the half-scale screen it moves half as far
// as the finger); a tap on a town selects it and brings it to the middle in 2 s.
// Every change of the offset is reported through onSetShiftXX, which the screen uses
// to move the valley behind.
class TeleportScroll : public ScrollableContainer {
public:
    using Town = std::shared_ptr<model::MapTileModel>;
    using Tile = std::shared_ptr<objects::teleport::MapTile>;

    static constexpr float kPageWidth = 959;
    static constexpr int kTownsPerPage = 4;
    static constexpr float kSlotStep = 242, kSlotX = 90;
    static constexpr float kFirstSlotY = 245, kHighestY = 215, kLowestY = 275;
    static constexpr float kAnkhX = 15, kAnkhAbove = 210;
    static constexpr double kScrollSeconds = 2;

    TeleportScroll();

    void onAddedToStage() override;
    void dispose() override;

    // A fresh strip for these towns: every button forgotten, the marker hidden, the
    // drag bounded by the number of pages, pages 0 and 1 drawn.
    void update(std::vector<Town> towns);
    // Selects the town whose road index is `index`, showing its page first. An index
    // that is no town of the strip is an engine::Error "Не найдено " + index.
    void selectTileByIndex(uint32_t index, bool immediate = false);
    void selectTile(const Tile& tile, bool immediate = false);
    // The neighbours in road order; nothing at either end.
    void selectPrevTile();
    void selectNextTile();

    void setShiftXX(double value) override;
    std::function<void(double)> onSetShiftXX;

    // --- state, for the screen, the tests and the tools ---
    Tile selectedTile;
    const std::vector<Town>& checkPoints() const { return _checkPoints; }
    // The buttons made so far, in the order their pages were made.
    const std::vector<Tile>& tiles() const { return _tiles; }
    const std::shared_ptr<Ankh>& ankh() const { return _ankh; }
    // Where the view rests with this button in its middle, within the drag's bounds.
    double targetOffsetOf(const objects::teleport::MapTile& tile) const;

protected:
    void fillSprite(double offset, engine::display::Sprite& page) override;

private:
    int positionOf(uint32_t index) const;
    Tile madeTileOf(uint32_t index) const;
    void selectAt(int position);
    void addLine(engine::display::Sprite& page, float ax, float ay, float bx, float by);

    std::vector<Town> _checkPoints;
    std::vector<Tile> _tiles;
    std::shared_ptr<Ankh> _ankh;
    // The drag's lower bound, kept here too for a strip not yet on the stage.
    double _lowerBoundX = 0;
    engine::Subscription _buttonListener;
};
