#pragma once
#include "common/scroll/ScrollableContainer.h"

#include <map>

namespace objects::map {

// The landscape behind the road, one of four pictures a page; neighbouring pages often
// repeat a picture. It takes no touches: the map moves it at 0.3 of the road's shift.
class MapBackgroundScroll : public ScrollableContainer {
public:
    static constexpr double pageWidth = 959.0 / 2;
    // How often a page takes its left neighbour's picture.
    static constexpr double repeatChance = 0.7;

    MapBackgroundScroll();
    void onAddedToStage() override;

    // The picture number (1 to 4) of each page drawn so far.
    const std::map<int, int>& pictures() const { return _dict; }

protected:
    void fillSprite(double offset, engine::display::Sprite& page) override;

private:
    std::map<int, int> _dict;
};

}
