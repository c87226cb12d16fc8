#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <string>

namespace model {
class MapTileModel;
}

namespace objects::map {

// One shield of the map's road, showing one tile: the danger shield under the quality
// inlay for an ordinary tile, the kind's own shield for a special one. Drawn at half
// scale and hit-tested as a whole, so a touch on any of its pictures is a touch on it.
class MapTile : public SpriteAddedToStage {
public:
    explicit MapTile(std::shared_ptr<model::MapTileModel> tile);

    const std::shared_ptr<model::MapTileModel>& tile() const { return _tile; }

    void onAddedToStage() override;

    // The picture of a special kind; throws "mapTile" for a kind it does not know.
    static std::string specialPicture(const std::string& kind);
    // The two pictures of an ordinary tile, back first.
    static std::string dangerPicture(unsigned dangerLevel);
    static std::string qualityPicture(int typeIndex);

    // A shield's width on the 960 x 640 grid: two road units a design unit.
    static constexpr float shieldWidth = 240;

private:
    std::shared_ptr<model::MapTileModel> _tile;
};

}
