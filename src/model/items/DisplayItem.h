#pragma once
#include <string>

namespace model::items {

// The base of every item: the one texture of a consumable's picture. Equipment
// leaves it empty and stacks its picture from Item::textureNames instead.
class DisplayItem {
public:
    virtual ~DisplayItem() = default;

    const std::string& textureName() const { return _textureName; }

protected:
    std::string _textureName;
};

}
