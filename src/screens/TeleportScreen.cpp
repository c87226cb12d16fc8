/*
 * Lets the player pick a visited town on a strip and moves the hero there for a fee.
 * onAddedToStage builds the scene, reads the towns from the stored road, fills the strip and
 * selects the hero's town. From then on the strip holds the selection, and button presses reach
 * onButton by name through one listener on the screen. A paid trip runs from teleport() through
 * the yes/no popup to teleportTo(), which takes the gold and moves the hero.
 */
#include "screens/TeleportScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/core/Error.h"
#include "globals/MapTilesSaveData.h"
#include "globals/Palette.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "objects/teleport/MapTile.h"
#include "objects/teleport/TeleportScroll.h"
#include "objects/teleport/TeleportScrollBG.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <cstdlib>

using namespace engine::display;

namespace {

// Design units of the 960 x 640 grid.
constexpr float backX = 852, backY = 4, backScale = 0.8f;
constexpr float teleportX = 330, teleportY = 448;
constexpr float arrowY = 440, prevX = 40, nextX = 800;
constexpr float tickerY = 584, tickerHeight = 50;
constexpr float tickerSize = 31;

// Both language versions of the teleport button are listed because onAddedToStage joins the
// texture name at run time from Game::localePostfix(); a further postfix needs its picture added
// here.
std::vector<AssetName> namesOfAssets()
{
    return {
        {AssetKind::Texture, "teleport/bg_teleport_grad"},
        {AssetKind::Texture, "teleport/button_teleport_eng"},
        {AssetKind::Texture, "teleport/button_teleport_rus"},
        {AssetKind::Texture, "controls/button_next"},
        {AssetKind::Texture, "controls/button_back"},
        {AssetKind::TextKey, "Steleport_footer"},
        {AssetKind::TextKey, "Steleport_not_enough_gold"},
        {AssetKind::TextKey, "Steleport_confirm"},
    };
}

// A namespace-scope object, so the names are registered without a TeleportScreen having to be
// made.
const AssetNames::Registration assetNames(std::string(screenNameOf<TeleportScreen>()), namesOfAssets());

}

TeleportScreen::TeleportScreen()
{
    // The children are laid out in 960 x 640 units, which this scale turns into 480 x 320 in the
    // parent's.
    setScale(0.5f);
    _scrollContainerBG = std::make_shared<TeleportScrollBG>();
    _scrollContainerBG->setName("valley");
    _scrollContainer = std::make_shared<TeleportScroll>();
    _scrollContainer->setName("towns");
}

std::vector<std::shared_ptr<model::MapTileModel>> TeleportScreen::visitedCheckpoints()
{
    std::vector<std::shared_ptr<model::MapTileModel>> towns;
    // With no saved tiles or no road model the list stays empty, and selectCurrentTown() then
    // selects nothing.
    if (!Game::mapTilesSaveData || !Game::mapModel)
        return towns;
    // Through the road model, so a damaged road file among them is made again.
    for (const auto& tile : Game::mapModel->getTiles(0, Game::mapTilesSaveData->size()))
        if (tile && tile->isCheckpoint() && tile->level() > 0)
            towns.push_back(tile);
    return towns;
}

int64_t TeleportScreen::currentTownIndex(const std::vector<std::shared_ptr<model::MapTileModel>>& towns,
    uint32_t position)
{
    // The first match wins, so the towns must come in rising index order. With towns at 0, 12 and
    // 30, position 12 gives 12, position 14 gives 30 and position 31 gives -1.
    for (const auto& town : towns)
        if (town->index >= position)
            return town->index;
    return -1;
}

int64_t TeleportScreen::nearestTownIndex(const std::vector<std::shared_ptr<model::MapTileModel>>& towns,
    uint32_t position)
{
    int64_t nearest = -1;
    // The test for a negative value lets the first town in. The cast makes the difference signed:
    // town 10 seen from 15 is -5, not a huge unsigned number. The strict comparison settles ties:
    // towns 10 and 20 are both 5 away from 15, and 10 stays.
    for (const auto& town : towns)
        if (nearest < 0 || std::llabs(int64_t(town->index) - position) < std::llabs(nearest - position))
            nearest = town->index;
    return nearest;
}

void TeleportScreen::onAddedToStage()
{
    addChildPos(_scrollContainerBG);
    _scrollContainerBG->updateVisibility();
    addChildPos(_scrollContainer);
    // Added after the valley and the towns, the shade lies over both; it must not be touchable, or
    // it would catch the touches meant for the strip.
    auto shade = addImage("teleport/bg_teleport_grad");
    shade->setTouchable(false);
    if (auto drag = _scrollContainer->momentumScroll())
        drag->upperBoundX = 0;

    _ticker = addLText(0, tickerY, 960, tickerHeight, "Steleport_footer", Palette::goldText, tickerSize);
    _ticker->setName("ticker");
    _ticker->setTouchable(false);
    _buttonTeleport = addButton("teleport/button_teleport" + Game::localePostfix(), teleportX, teleportY, 1,
        BUTTON_TELEPORT);
    _buttonNext = addButton("controls/button_next", nextX, arrowY, 1, BUTTON_NEXT);
    // The previous arrow is the next one mirrored about its own middle.
    _buttonPrev = addButton("controls/button_next", prevX, arrowY, 1, BUTTON_PREV);
    _buttonPrev->setScaleX(-1);
    // A negative scale draws the button to the left of its x, so x moves right by one width and
    // the left edge lands on prevX again. Both arrows share texture and size, so the next arrow's
    // width serves.
    _buttonPrev->setX(prevX + _buttonNext->width());
    // The position is divided by the scale: 852 / 0.8 is 1065 and 4 / 0.8 is 5, which scaled by
    // 0.8 are 852 and 4 again.
    _buttonBack = addButton("controls/button_back", backX / backScale, backY / backScale, backScale, BUTTON_BACK);

    std::weak_ptr<TeleportScrollBG> valley = _scrollContainerBG;
    // Set before the strip is filled and a town selected, so that a shift made by either step
    // reaches the valley too. A shift of 60 moves the valley by 10. The weak pointer keeps the
    // strip from owning the valley.
    _scrollContainer->onSetShiftXX = [valley](double value) {
        if (auto bg = valley.lock())
            bg->setShiftXX(value / kParallax);
    };

    _visitedCheckpoints = visitedCheckpoints();
    _scrollContainer->update(_visitedCheckpoints);
    selectCurrentTown();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
}

void TeleportScreen::selectCurrentTown()
{
    // The screen is opened from a town, so the hero's town is always among the visited
    // ones; should it not be, the player still gets a strip to choose from.
    const uint32_t position = Game::player->globalPosition;
    const int64_t current = currentTownIndex(_visitedCheckpoints, position);
    try {
        // Thrown to reach the handler below, so a missing town and a failed selection are logged
        // and handled the same way.
        if (current < 0)
            throw engine::Error("no visited town at or beyond " + std::to_string(position));
        _scrollContainer->selectTileByIndex(uint32_t(current), true);
        return;
    } catch (const std::exception& e) {
        Helper::logErrorMethod(this, "onAddedToStage", e, true);
    }
    // Unlike the first search this one also looks behind the hero, so it gives -1 only for an
    // empty list.
    const int64_t nearest = nearestTownIndex(_visitedCheckpoints, position);
    if (nearest >= 0)
        _scrollContainer->selectTileByIndex(uint32_t(nearest), true);
}

// A name that matches no button is ignored.
void TeleportScreen::onButton(const std::string& name)
{
    if (name == BUTTON_PREV)
        _scrollContainer->selectPrevTile();
    else if (name == BUTTON_NEXT)
        _scrollContainer->selectNextTile();
    else if (name == BUTTON_BACK && GameStage::screenManager)
        GameStage::screenManager->activatePrevious();
    else if (name == BUTTON_TELEPORT)
        teleport();
}

// False also when nothing is selected, so callers may read selectedTile once this has returned
// true.
bool TeleportScreen::hasOtherTownSelected() const
{
    const auto& selected = _scrollContainer->selectedTile;
    return selected && selected->index() != Game::player->globalPosition;
}

void TeleportScreen::teleport()
{
    if (!hasOtherTownSelected())
        return;
    // Exactly the price is enough: 10 gold pays and leaves 0, 9 gold gets the message.
    if (Game::player->gold < kPrice) {
        if (GameStage::popupManager)
            GameStage::popupManager->showPopup(Utils::getLocalizedString("Steleport_not_enough_gold"));
        return;
    }
    if (!GameStage::popupManager)
        return;
    GameStage::popupManager->showPopupYesNo(Utils::getLocalizedString("Steleport_confirm"), guarded([this](bool yes) {
        if (!yes)
            return;
        // The towns stay live under the question: the answer goes to the town selected
        // now, and the hero's own town or an emptied purse still costs nothing.
        if (!hasOtherTownSelected() || Game::player->gold < kPrice)
            return;
        teleportTo(_scrollContainer->selectedTile->index());
    }));
}

// Checks nothing itself: the caller must have made sure that the gold covers kPrice, or the
// subtraction goes below zero. The index comes by value, and after the screen change only Game's
// statics are used, so these steps don't depend on this screen's members.
void TeleportScreen::teleportTo(uint32_t index)
{
    Game::player->gold -= kPrice;
    Game::player->globalPosition = index;
    if (GameStage::screenManager)
        GameStage::screenManager->activateScreen<TownScreen>();
    if (Game::mainModel)
        Game::mainModel->requestMapUpdate(true);
    // The fee and the new town are written at once: a program killed in the new town
    // must not wake in the old one with the fee back.
    if (Game::saveData)
        Game::saveData->save();
}

void TeleportScreen::onDispose()
{
    // scrollContainer() hands out a shared pointer, so the strip may outlive the screen; without
    // the callback it no longer moves the valley.
    _scrollContainer->onSetShiftXX = nullptr;
}
