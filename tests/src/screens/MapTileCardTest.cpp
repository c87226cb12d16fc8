// What the map tells of the tile under the hero and of the shields along the road: the
// town and rest buttons by the tile stood on, and the card a tap on a shield opens (an
// ordinary tile names its kind and its danger, a special one what it holds, both the
// tile's number).
#include "MapFixture.h"

#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "globals/Utils.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "GameStage.h"
#include "objects/map/CellInfoPopup.h"
#include "objects/map/CellInfoPopupBase.h"
#include "objects/map/CellInfoSpecialPopup.h"
#include "objects/map/Interface.h"
#include "model/Player.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"

using namespace engine::display;

namespace {

// Puts a merchant and a lair within a few tiles of the hero's start at 10, so one screen of road
// offers both ordinary and special shields.
class MapTileCardTest : public MapScreenTest {
protected:
    std::map<int, int> specialTiles() const override { return {{13, kMerchant}, {14, kLair}}; }

    // Gives the text of a named field on the card. A card that holds no children, or no text field
    // of that name, yields a marker instead of a null access, so the comparison fails with a
    // readable message.
    std::string cardText(const DisplayObject& card, const std::string& name)
    {
        auto container = dynamic_cast<const DisplayObjectContainer*>(&card);
        auto field = container ? std::dynamic_pointer_cast<TextField>(container->getChildByName(name)) : nullptr;
        return field ? field->text() : "<none>";
    }
};

TEST_F(MapTileCardTest, ACardNamesWhatItsTileHolds)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    advance(400);
    SceneProbe probe(stage);
    int ordinary = 0, special = 0;
    for (unsigned index = 11; index <= 15; ++index) {
        SCOPED_TRACE(index);
        const auto tile = Game::mapModel->getTile(index);
        ASSERT_TRUE(tile);
        auto shield = probe.tryFind("tile" + std::to_string(index));
        // Not every tile in the range need have a shield on the stage; the counters after the loop
        // make sure that skipping has not emptied the test.
        if (!shield)
            continue;
        tapObject(shield);
        auto card = std::dynamic_pointer_cast<objects::map::CellInfoPopupBase>(probe.tryFind("cellInfo"));
        ASSERT_TRUE(card);
        EXPECT_EQ(cardText(*card, "index"), Utils::getLocalizedString("Scellinfo_index") + std::to_string(index));
        // A type index of 0 or more marks an ordinary tile, which has a kind and a danger; a
        // negative one marks a special tile, known by its type name.
        if (tile->typeIndex >= 0) {
            ++ordinary;
            EXPECT_EQ(cardText(*card, "type"), Utils::getLocalizedString("Scellinfo_type" + std::to_string(tile->typeIndex)));
            EXPECT_EQ(cardText(*card, "danger"),
                Utils::getLocalizedString("Scellinfo_danger" + std::to_string(tile->dangerLevel)));
        } else {
            ++special;
            // The merchant has a text key of its own, while the other special types get theirs
            // from the popup. An empty key would mean a type without text, so that is ruled out
            // before the texts are compared.
            const std::string key = tile->type == "merchant" ? "Scellinfo_merchant"
                                                             : objects::map::CellInfoSpecialPopup::textKey(tile->type);
            ASSERT_FALSE(key.empty()) << tile->type;
            EXPECT_EQ(cardText(*card, "kind"), Utils::getLocalizedString(key)) << tile->type;
        }
        // The closing tap counts only after the card's 300 ms gate. The card must be gone before
        // the next shield is tapped, or the search for cellInfo could find the old one.
        advance(400);
        probe.tapAt({240, 160});
        ASSERT_FALSE(card->stage());
    }
    EXPECT_GT(ordinary, 0);
    // Tiles 13 and 14 must both have been met, so neither may be skipped above.
    EXPECT_EQ(special, 2) << "both special shields in reach";
}

TEST_F(MapTileCardTest, TheTownButtonShowsOnATownAndTheRestButtonOnAnOrdinaryTile)
{
    // Tile 1 is a town, 12 an ordinary tile and 13 the merchant, where neither button belongs.
    struct Case {
        unsigned position;
        bool town, rest;
    };
    for (const Case& c : {Case{1, true, false}, Case{12, false, true}, Case{13, false, false}}) {
        SCOPED_TRACE(c.position);
        Game::player->globalPosition = c.position;
        auto map = showMap();
        ASSERT_TRUE(map);
        advance(400);
        EXPECT_EQ(map->hud()->buttonTown()->visible(), c.town);
        EXPECT_EQ(map->hud()->buttonRest()->visible(), c.rest);
        // Leaves the map for another screen and lets the switch finish, so the next pass shows the
        // map afresh for its own position.
        GameStage::screenManager->activateScreen<QuestsScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

}

TEST_F(MapTileCardTest, EveryOrdinaryKindGetsTheOrdinaryCardAndASpecialTileItsOwn)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    for (int32_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        // The card is asked for directly with a made-up tile 40 of danger 2, so all four kinds are
        // covered whatever the road happens to hold.
        auto card = GameStage::popupManager->showTileCard(std::make_shared<model::MapTileModel>(40, kind, 2));
        ASSERT_TRUE(std::dynamic_pointer_cast<objects::map::CellInfoPopup>(card));
        EXPECT_EQ(cardText(*card, "type"), Utils::getLocalizedString("Scellinfo_type" + std::to_string(kind)));
        EXPECT_EQ(cardText(*card, "danger"), Utils::getLocalizedString("Scellinfo_danger2"));
        // Taken down at once so that the cards do not pile up on the stage.
        card->removeFromParent();
    }
    auto checkpoint = GameStage::popupManager->showTileCard(
        std::make_shared<model::MapTileModel>(40, model::MapTileModel::checkpointCode, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<objects::map::CellInfoSpecialPopup>(checkpoint));
    // No tile gives no card: the result is a null pointer.
    EXPECT_FALSE(GameStage::popupManager->showTileCard(nullptr));
}
