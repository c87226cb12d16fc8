/*
 * Builds the shared part of a tile card and lets the card close itself. Once on stage it builds
 * its content, listens to the touches of the whole stage and starts the timer that arms closing. A
 * touch that qualifies then releases the input lock, takes the card off its parent and disposes
 * it.
 */
#include "objects/map/CellInfoPopupBase.h"

#include "Assets.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/display/Stage.h"
#include "engine/display/Touch.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"
#include "objects/map/MapTile.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("CellInfoPopup", {
    {AssetKind::Texture, "cell_info/bg"},
    {AssetKind::Font, Assets::FontRumpelName},
    {AssetKind::TextKey, "Scellinfo_title"},
    {AssetKind::TextKey, "Scellinfo_index"},
    {AssetKind::TextKey, "Scellinfo_taptoclose"},
});

}

CellInfoPopupBase::CellInfoPopupBase(std::shared_ptr<model::MapTileModel> tile) : _tile(std::move(tile))
{
    setScale(0.5f);
    setName("cellInfo");
}

void CellInfoPopupBase::onAddedToStage()
{
    build();
    if (auto* s = stage())
        _stageTouches = s->addEventListener(Event::TOUCH, [this](Event& e) { onStageTouch(static_cast<TouchEvent&>(e)); });
    // The guard ties the callback to the card's life, so a card destroyed within the 300 ms is not
    // written to.
    Helper::delay(closeGateMs, _guard.wrap([this] { _isShown = true; }));
}

void CellInfoPopupBase::build()
{
    // A caller may build ahead of the showing, and onAddedToStage calls this again; without the
    // check the children would be added twice.
    if (_isBuilt)
        return;
    _isBuilt = true;
    addImage("cell_info/bg");
    addText(0, 36, WIDTH, 40, Utils::getLocalizedString("Scellinfo_title"), HAlign::Center)->setName("title");
    addText(0, 78, WIDTH, 36,
        Utils::getLocalizedString("Scellinfo_index") + std::to_string(_tile ? _tile->index : 0), HAlign::Center)
        ->setName("index");
    auto shield = std::make_shared<MapTile>(_tile);
    // The same size as on the road, which shows the shields at half scale like this card.
    shield->setScale(1);
    shield->setName("shield");
    addChildPos(shield, (WIDTH - MapTile::shieldWidth) / 2, 124);
    addDetails();
    addText(0, 392, WIDTH, 36, Utils::getLocalizedString("Scellinfo_taptoclose"), HAlign::Center)->setName("close");
}

std::shared_ptr<TextField> CellInfoPopupBase::addText(float x, float y, float width, float height,
    const std::string& text, HAlign align)
{
    auto field = std::make_shared<TextField>(width, height, text, Assets::FontRumpelName, TEXT_SIZE, Palette::creamText);
    field->setHAlign(align);
    field->setVAlign(VAlign::Top);
    field->setKerning(false);
    return addChildPos(field, x, y);
}

void CellInfoPopupBase::onStageTouch(TouchEvent& event)
{
    auto popups = GameStage::popupManager;
    for (const Touch& t : event.touches()) {
        // Recorded even before the gate opens, so a touch begun at 100 ms and ended at 350 ms
        // closes the card. A touch that began before the card listened leaves the flag as it was.
        if (t.phase == TouchPhase::Began)
            _touchBegunOnTop = !(popups && popups->isCovered(*this));
        if (t.phase == TouchPhase::Ended && _isShown && _touchBegunOnTop) {
            close();
            return;
        }
    }
}

void CellInfoPopupBase::close()
{
    // Leaving the parent may drop the last other reference to the card, and dispose still has to
    // run on it afterwards.
    auto keepAlive = shared_from_this();
    _stageTouches.reset();
    PopupManager::releaseLock(*this);
    removeFromParent();
    dispose();
}

}
