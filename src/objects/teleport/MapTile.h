#pragma once
#include "engine/display/Button.h"

#include <cstdint>

namespace objects::teleport {

// A town on the teleport strip: a castle shield with the town's road tile number on
// its plaque. A plain button of the display tree, deliberately kept off the input
// lock, so a town can be picked while the teleport's question is open; the answer
// goes to the town selected at that moment. (The map road has its own MapTile.)
class MapTile : public engine::display::Button {
public:
    static constexpr float kSize = 146;  // the shield's picture, design units
    static constexpr float kMiddle = 73;

    MapTile(uint32_t index, int screenIndex);

    uint32_t index() const { return _index; }
    // Also writes the number on the plaque.
    void setIndex(uint32_t index);
    // The strip's page that holds the button.
    int screenIndex() const { return _screenIndex; }

private:
    uint32_t _index = 0;
    int _screenIndex = 0;
};

}
