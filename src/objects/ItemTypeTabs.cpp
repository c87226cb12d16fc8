/*
 * Builds the row of type tabs from one table of item types and picture names, which also feeds the
 * asset names registered during static initialisation and the list behind `types` and `isType`.
 * `create` adds a button for each table row and then lights the weapons tab; `choose` and `tab`
 * find the buttons again by their name, which is the item type.
 */
#include "objects/ItemTypeTabs.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "model/items/ItemTypes.h"
#include "objects/inventory/InventoryButton.h"

#include <algorithm>

using model::items::ItemTypes;
using objects::inventory::InventoryButton;

namespace objects {

namespace {

struct TypeTab {
    const std::string& type;
    // Starts with a slash so that it can follow a folder: "shop" gives "shop/button_weapons".
    const char* picture;
};
const TypeTab typeTabs[] = {
    {ItemTypes::Weapon, "/button_weapons"},
    {ItemTypes::Shield, "/button_shields"},
    {ItemTypes::Armor, "/button_armor"},
    {ItemTypes::Use, "/button_other"},
};
const char* const highlight = "/tab_highlight";
// Design units of the 960 x 640 grid, from one tab's left edge to the next.
constexpr float tabStep = 108;

// Runs during static initialisation and reads just the pictures, not the `type` references, whose
// strings need not be constructed by then.
std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const char* folder : {"shop", "inventory"}) {
        for (const auto& t : typeTabs)
            names.push_back({AssetKind::Texture, folder + std::string(t.picture)});
        names.push_back({AssetKind::Texture, folder + std::string(highlight)});
    }
    return names;
}

const AssetNames::Registration assetNames("ItemTypeTabs", namesOfAssets());

}

const std::vector<std::string>& ItemTypeTabs::types()
{
    static const std::vector<std::string> types = [] {
        std::vector<std::string> list;
        for (const auto& t : typeTabs)
            list.push_back(t.type);
        return list;
    }();
    return types;
}

bool ItemTypeTabs::isType(const std::string& name)
{
    return std::find(types().begin(), types().end(), name) != types().end();
}

std::shared_ptr<ItemTypeTabs> ItemTypeTabs::create(const std::string& folder)
{
    auto tabs = std::make_shared<ItemTypeTabs>();
    tabs->setName("typeTabs");
    float x = 0;
    for (const auto& t : typeTabs) {
        tabs->addTab(folder, t.type, t.picture, x);
        x += tabStep;
    }
    // Comes after the loop because `choose` lights just the tabs already in `_tabs`.
    tabs->choose(ItemTypes::Weapon);
    return tabs;
}

void ItemTypeTabs::addTab(const std::string& folder, const std::string& type, const char* picture, float x)
{
    auto tab = std::make_shared<InventoryButton>(folder + picture);
    tab->setName(type);
    if (Assets::getTexture(folder + highlight))
        tab->setImage_highlight(Assets::createImage(folder + highlight));
    tab->setPosition(x, 0);
    addChild(tab);
    // A tab made while the game is locked starts disabled.
    tab->setEnabled(!Game::isLocked());
    Game::addButton(tab);
    _tabs.push_back(tab);
}

void ItemTypeTabs::choose(const std::string& type)
{
    // An unknown name returns before `_chosen` changes, so the lit tab stays lit.
    if (!isType(type))
        return;
    _chosen = type;
    for (const auto& tab : _tabs)
        tab->setIsHighlighted(tab->name() == type);
}

std::shared_ptr<InventoryButton> ItemTypeTabs::tab(const std::string& type) const
{
    for (const auto& tab : _tabs)
        if (tab->name() == type)
            return tab;
    return nullptr;
}

}
