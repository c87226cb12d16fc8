/*
 * Builds the shield button from one texture and lays the button's own text field over the plaque,
 * so picture and number move as one. The constructor only styles the label; the number comes from
 * setIndex.
 */
#include "objects/teleport/MapTile.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "globals/Palette.h"

using namespace engine::display;

namespace objects::teleport {

namespace {

// The plaque across the foot of the shield, design units of the picture.
constexpr float plaqueX = 28, plaqueY = 90, plaqueWidth = 90, plaqueHeight = 28;
constexpr float labelSize = 30;

const AssetNames::Registration assetNames("objects::teleport::MapTile", {{AssetKind::Texture, "teleport/sh_castle"}});

}

MapTile::MapTile(uint32_t index, int screenIndex)
    : Button(Assets::getTexture("teleport/sh_castle")), _screenIndex(screenIndex)
{
    auto label = textField();
    label->setFontName(Assets::FontRumpelName);
    label->setFontSize(labelSize);
    label->setColor(Palette::parchmentInk);
    label->setBoxSize(plaqueWidth, plaqueHeight);
    label->setPosition(plaqueX, plaqueY);
    label->setHAlign(HAlign::Center);
    label->setVAlign(VAlign::Center);
    label->setAutoScale(true);
    label->setKerning(false);
    setIndex(index);
}

// The one writer of both _index and the label, which is why the constructor goes through it too:
// index 37 leaves "37" on the plaque.
void MapTile::setIndex(uint32_t index)
{
    _index = index;
    setText(std::to_string(index));
}

}
