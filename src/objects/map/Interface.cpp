/*
 * Lays out the map's HUD from two tables and shows the hero's values in it. The pictures,
 * experience bar, buttons and labels are created when the HUD is added to the stage, and the
 * setters then write into them. A setter called earlier has no effect and its value is not kept,
 * so values must be set after the HUD is on stage. The town and rest buttons start hidden and
 * follow the tile passed to setCheckpointUI.
 */
#include "objects/map/Interface.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Palette.h"
#include "model/MapTileModel.h"
#include "objects/map/Expbar.h"

#include <vector>

using namespace engine::display;

namespace objects::map {

namespace {

// Pictures along the top, from the left (design units).
struct Picture {
    const char* texture;
    float x, y;
};
// Added in this order, so a later picture is drawn over an earlier one where they overlap.
const Picture pictures[] = {
    {"interface/branch", 0, 0},
    {"interface/level_sign", 12, 6},
    {"interface/expbar_frame", 126, 22},
    {"interface/heart", 326, 6},
    {"interface/mana_sign", 556, 6},
    {"interface/money_sign", 716, 6},
};

// The right-hand column; town and rest share the foot.
struct HudButton {
    const char* texture;
    const char* name;
    float y;
};
constexpr float buttonsX = 852;
// The order must match the slots in onAddedToStage, which pairs rows with members by index. Rows
// are 108 apart, and the last two share one place.
const HudButton buttons[] = {
    {"interface/button_pause", Interface::BUTTON_PAUSE, 92},
    {"interface/button_quests", Interface::BUTTON_QUESTS, 200},
    {"interface/button_inventory", Interface::BUTTON_INVENTORY, 308},
    {"interface/button_town", Interface::BUTTON_TOWN, 416},
    {"interface/button_sleep", Interface::BUTTON_REST, 416},
};

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {{AssetKind::Font, Assets::FontRumpelBorderName}};
    for (const auto& p : pictures)
        names.push_back({AssetKind::Texture, p.texture});
    for (const auto& b : buttons)
        names.push_back({AssetKind::Texture, b.texture});
    return names;
}

const AssetNames::Registration assetNames("Interface", namesOfAssets());

}

Interface::Interface()
{
    setScale(0.5f);
    setName("interface");
}

void Interface::onAddedToStage()
{
    for (const auto& p : pictures)
        addImage(p.texture, p.x, p.y);
    // The bar sits 6 units inside its frame on both axes: the frame is at 126, 22 and the bar at
    // 132, 28.
    _expBar = addChildPos(std::make_shared<Expbar>(), 132, 28);
    _expBar->setName("expbar");

    // Row i fills slot i, so row 3 becomes _buttonTown. A row added to the table needs its slot
    // here too, or the loop would run past the end of this array.
    std::shared_ptr<Button>* slots[] = {&_buttonPause, &_buttonQuests, &_buttonInventory, &_buttonTown, &_buttonRest};
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        *slots[i] = addButton(buttons[i].texture, buttonsX, buttons[i].y, 1, buttons[i].name);
    hideTownAndRest();

    // The widths end each label short of the next picture: level at 72 + 52 = 124 before the frame
    // at 126, health at 554 before the mana sign at 556, mana at 712 before the money sign at 716.
    _lblLevel = addLabel("level", 72, 52);
    _lblHealth = addLabel("health", 386, 168);
    _lblMana = addLabel("mana", 616, 96);
    _lblMoney = addLabel("money", 776, 180);
}

std::shared_ptr<TextField> Interface::addLabel(const std::string& name, float x, float width)
{
    auto label = std::make_shared<TextField>(width, 40, "", Assets::FontRumpelBorderName, LABEL_SIZE, Palette::creamText);
    label->setHAlign(HAlign::Left);
    label->setVAlign(VAlign::Center);
    label->setKerning(false);
    label->setName(name);
    return addChildPos(label, x, 14);
}

void Interface::setLevel(unsigned level)
{
    if (_lblLevel)
        _lblLevel->setText(std::to_string(level));
}

void Interface::setHealth(double current, double max)
{
    if (_lblHealth)
        _lblHealth->setText(Helper::formatBigNumbers(current) + "/" + Helper::formatBigNumbers(max));
}

void Interface::setMana(double current, double max)
{
    if (_lblMana)
        _lblMana->setText(Helper::formatBigNumbers(current) + "/" + Helper::formatBigNumbers(max));
}

void Interface::setMoney(double gold)
{
    if (_lblMoney)
        _lblMoney->setText(Helper::formatNumber(gold));
}

void Interface::setExpRation(double ratio)
{
    if (_expBar)
        _expBar->setRatio(ratio);
}

// Without a tile both buttons are hidden, which is how hideTownAndRest works. The two conditions
// are tested independently of each other.
void Interface::setCheckpointUI(const std::shared_ptr<model::MapTileModel>& tile)
{
    if (_buttonTown)
        _buttonTown->setVisible(tile && tile->isCheckpoint());
    // A negative typeIndex hides the rest button, while 0 already counts as a kind where it is
    // shown.
    if (_buttonRest)
        _buttonRest->setVisible(tile && tile->typeIndex >= 0);
}

void Interface::hideTownAndRest()
{
    setCheckpointUI(nullptr);
}

// These read back the text as formatted by the setters, and give an empty string before the labels
// exist.
std::string Interface::levelText() const { return _lblLevel ? _lblLevel->text() : ""; }
std::string Interface::healthText() const { return _lblHealth ? _lblHealth->text() : ""; }
std::string Interface::manaText() const { return _lblMana ? _lblMana->text() : ""; }

}
