/*
 * Puts the same untouchable picture on every page whatever its offset, so the valley repeats as it
 * scrolls and takes no touches from the towns.
 */
#include "objects/teleport/TeleportScrollBG.h"

#include "Assets.h"
#include "common/AssetNames.h"

namespace {
const AssetNames::Registration assetNames("TeleportScrollBG", {{AssetKind::Texture, "teleport/bg_teleport"}});
}

TeleportScrollBG::TeleportScrollBG()
{
    spriteWidth = kPageWidth;
    secondSpriteGoesFirst = true;
}

void TeleportScrollBG::fillSprite(double, engine::display::Sprite& page)
{
    auto picture = Assets::createImage("teleport/bg_teleport");
    picture->setTouchable(false);
    page.addChild(picture);
}
