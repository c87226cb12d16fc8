/*
 * Lays out the town's button bar from one static table. The same rows give the texture names
 * registered as assets and the buttons added on stage, so a new row serves both.
 */
#include "objects/town/TownInterface.h"

#include "common/AssetNames.h"

namespace {

// Design units; the buttons are 140 wide, drawn at this scale.
constexpr float buttonScale = 0.85f;
constexpr float topY = 14;
constexpr float topStep = 128;
constexpr float columnX = 830;
constexpr float columnStep = 132;

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const auto& b : TownInterface::townButtons())
        names.push_back({AssetKind::Texture, b.texture});
    return names;
}

const AssetNames::Registration assetNames("TownInterface", namesOfAssets());

}

// The table is a function-local static, built at the first call, so namesOfAssets can already use
// it while this file's globals are being initialised.
const std::vector<TownInterface::TownButton>& TownInterface::townButtons()
{
    // Positions are final design units: the top row runs from x = 14 to 14 + 5 * 128 = 654, the
    // right column from y = 150 to 414.
    static const std::vector<TownButton> buttons = {
        {BUTTON_HEALING, "controls/button_healing", 14, topY},
        {BUTTON_SHOP, "controls/button_shop", 14 + topStep, topY},
        {"", "controls/button_forge", 14 + 2 * topStep, topY},
        {BUTTON_QUESTGIVER, "controls/button_bulletin", 14 + 3 * topStep, topY},
        {"", "controls/button_stash", 14 + 4 * topStep, topY},
        {BUTTON_ANKH, "controls/button_ankh", 14 + 5 * topStep, topY},
        {BUTTON_RETURN, "controls/button_back", columnX, 150},
        {BUTTON_QUESTS, "controls/button_quests", columnX, 150 + columnStep},
        {BUTTON_INVENTORY, "controls/button_inventory", columnX, 150 + 2 * columnStep},
    };
    return buttons;
}

void TownInterface::onAddedToStage()
{
    for (const auto& b : townButtons()) {
        // addButton places at the scaled position: hand it the unscaled one.
        auto button = addButton(b.texture, b.x / buttonScale, b.y / buttonScale, buttonScale, b.name);
        button->setName(b.name);
    }
}
