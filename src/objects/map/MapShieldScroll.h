#pragma once
#include "common/scroll/ScrollableContainer.h"
#include "engine/core/LifeGuard.h"
#include "objects/characters/HeroDisplay.h"

#include <functional>
#include <memory>

namespace objects::map {

// The road of tile shields that carries the hero figure: an endless strip of pages of
// four shields, dragged by the finger and moved by the walk. The view offset shiftXX is
// negative along the road; the hero's holder follows it, so the hero moves with the
// road. The geometry (map units, the stage being 480 wide):
//   page width 479.5, so every fourth step along the road is 119.5 long;
//   P(k) = floor(k / 4) * 479.5 + (k mod 4) * 120, the road x of tile k;
//   V(t) = min(299.75 - P(t + 1), 0), the view that centres tile t's shield;
//   the hero of tile t stands at road x -V(t + 2), the middle of its shield, at y 235.
class MapShieldScroll : public ScrollableContainer {
public:
    static constexpr double pageWidth = 959.0 / 2;
    static constexpr double walkSpeed = 52.5;  // road units a second, throws of 1 and 2
    static constexpr double runSpeed = 231;    // throws of 3 and more
    static constexpr float heroY = 235;

    static double roadPosition(unsigned tile);
    static double viewShift(unsigned tile);

    MapShieldScroll();

    // Called with the new value on every change of shiftXX (the map moves its
    // background and fog by it).
    std::function<void(double)> onSetShiftXX;

    const std::shared_ptr<HeroDisplay>& heroDisplay() const { return _hero; }

    void onAddedToStage() override;
    // Hero and view on the player's tile at once (on show and after a teleport).
    void update();
    // shiftXX = V(tile), and the drag rests there.
    void centerTileIndex(unsigned tile);
    // Walks (1 or 2) or runs (3 or more) the hero to the player's position, which the
    // die has already moved by n; the walking time goes onto the day clock as the walk
    // starts. onDone runs when the road has arrived.
    void walkDices(unsigned n, std::function<void()> onDone = {});

    void setShiftXX(double value) override;
    bool setProperty(const std::string& name, double value) override;

protected:
    void fillSprite(double offset, engine::display::Sprite& page) override;

private:
    static unsigned position();

    std::shared_ptr<HeroDisplay> _hero;
    std::shared_ptr<engine::display::Sprite> _heroSprite;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
