/*
 * Drives the teleport screen on a stage with simulated taps and drags, over roads whose towns each
 * test chooses. A test lays the road, opens the screen with a hero position and a sum of gold,
 * then reads back the strip's shift, its selected town, the popups and the player's state. Road,
 * gold and position live in the global game state, so the road must be laid before the screen is
 * shown, and the looped tests set these afresh on each pass. Scrolls run over frames, so time has
 * to be advanced before a resting position is read.
 */
#include "TeleportFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "objects/teleport/Ankh.h"
#include "objects/teleport/TeleportScrollBG.h"

#include <cmath>

class TeleportScreenTest : public TeleportFixture {
protected:
    // Taps the part of `town` that the popup leaves uncovered, as a player would.
    void tapBeside(const std::shared_ptr<engine::display::DisplayObject>& town,
        const std::shared_ptr<engine::display::DisplayObject>& popup)
    {
        // A fatal assertion leaves only this helper, so the calling test goes on and its own
        // checks must notice that nothing was picked.
        ASSERT_TRUE(town);
        const auto t = town->getBounds(stage.get());
        const auto p = popup->getBounds(stage.get());
        // Takes the middle of the uncovered strip. A town at 100 to 150 with the popup starting at
        // 140 is tapped at 120; a town at 200 to 260 with the popup ending at 220 is tapped at
        // 240.
        const float x = t.x < p.x ? (t.x + p.x) / 2 : (t.x + t.width + p.x + p.width) / 2;
        ASSERT_TRUE(x < p.x || x > p.x + p.width) << "the town lies wholly under the popup";
        engine::display::SceneProbe(stage).tapAt({x, t.y + t.height / 2});
        advance(100);
    }
    void tapTeleport() { tap(engine::display::SceneProbe(stage).find(TeleportScreen::BUTTON_TELEPORT)); }
    // Drags across the middle of the stage by `dx` stage points and lets the fling die.
    void dragBy(float dx)
    {
        engine::display::SceneProbe(stage).drag({240, 150}, {240 + dx, 150}, 20);
        // Without this wait the fling would still be moving the strip when a test compares the
        // shift with a bound.
        advance(2000);
    }
};

TEST_F(TeleportScreenTest, OnlyExploredTownsAreListedInRoadOrder)
{
    // The road is 57 + 12 = 69 tiles long, so the town at 57 does exist; it is left out only
    // because the explored index is the fifth town's, 46.
    makeRoad({1, 13, 24, 35, 46, 57}, 5);
    auto teleport = showTeleport(13);
    ASSERT_TRUE(teleport);
    std::vector<uint32_t> listed;
    for (const auto& town : teleport->visited())
        listed.push_back(town->index);
    EXPECT_EQ(listed, (std::vector<uint32_t>{1, 13, 24, 35, 46})) << "57 lies beyond the explored range";
}

TEST_F(TeleportScreenTest, OpensOnTheHerosTownAtOnceWithTheAnkhOverIt)
{
    makeRoad({1, 13, 24, 35, 46}, 5);
    auto teleport = showTeleport(13);
    ASSERT_TRUE(teleport);
    const auto& strip = *teleport->scrollContainer();
    ASSERT_EQ(selectedIndex(strip), 13u);
    auto town = townButton(strip, 13);
    ASSERT_TRUE(town);
    // By the centring sum used for the ninth town further down, this slot would need a shift of
    // 959 / 2 - 332 - 73 = 74.5, which is beyond the upper bound of 0, so the strip stays at its
    // start.
    EXPECT_FLOAT_EQ(town->x(), 332);
    EXPECT_EQ(strip.ankh()->parent(), town->parent()) << "the marker sits on the town's page";
    EXPECT_FLOAT_EQ(strip.ankh()->x(), town->x() + 15);
    EXPECT_DOUBLE_EQ(strip.ankh()->shiftY(), town->y() - 210);
    // The second slot cannot come to the middle without passing the strip's start.
    EXPECT_DOUBLE_EQ(strip.shiftXX(), 0);
    // A resting point equal to the current shift means no scroll is under way: the screen opens in
    // place instead of gliding there.
    EXPECT_DOUBLE_EQ(strip.momentumScroll()->restingPointX, 0);
}

TEST_F(TeleportScreenTest, TheDragIsBoundedByThePagesOfVisitedTowns)
{
    // The bound is -959 for each full group of four towns: 3 / 4 gives 0 pages, 4 / 4 and 5 / 4
    // give one, 8 / 4 gives two. The last field is read only where the bound is below zero.
    struct Case {
        std::size_t towns;
        double lowerBound;
        bool restingPageHasATown;
    };
    // Four towns can be dragged onto an empty second page, eight onto an empty third.
    for (const Case& c : {Case{1, 0, false}, Case{3, 0, false}, Case{4, -959, false}, Case{5, -959, true},
             Case{8, -1918, false}}) {
        // The road builder adds tiles only from the stored road's end onward. If the one-town road
        // of 13 tiles were kept, tile 11 would stay plain in the next case, which needs a town
        // there.
        Game::mapTilesSaveData->deleteSave();
        makeRoadOf(c.towns);
        auto teleport = showTeleport(1);
        ASSERT_TRUE(teleport) << c.towns;
        const auto& strip = *teleport->scrollContainer();
        EXPECT_DOUBLE_EQ(strip.momentumScroll()->lowerBoundX, c.lowerBound) << c.towns << " towns";
        EXPECT_DOUBLE_EQ(strip.momentumScroll()->upperBoundX, 0) << c.towns << " towns";
        dragBy(300);
        EXPECT_DOUBLE_EQ(strip.shiftXX(), 0) << "never past the start, " << c.towns << " towns";
        // 2000 is more than the longest bound in the table, 1918, so each case is pushed against
        // its limit.
        dragBy(-2000);
        EXPECT_DOUBLE_EQ(strip.shiftXX(), c.lowerBound) << c.towns << " towns";
        if (c.lowerBound < 0) {
            // At the bound the view shows the last page from its start (the left of the two).
            const int lastPage = int(-c.lowerBound / 959);
            bool hasTown = false;
            // Both conditions count: the town must belong to the last page by its number and also
            // be attached to the page object now on the left.
            for (const auto& tile : strip.tiles())
                hasTown = hasTown || (tile->screenIndex() == lastPage && tile->parent() == strip.leftPage());
            EXPECT_EQ(hasTown, c.restingPageHasATown) << c.towns << " towns";
        }
    }
}

TEST_F(TeleportScreenTest, TheFingerMovesTheStripHalfAsFarOnTheStage)
{
    makeRoadOf(9);
    auto teleport = showTeleport(1);
    ASSERT_TRUE(teleport);
    const auto& strip = *teleport->scrollContainer();
    const float before = strip.leftPage()->getBounds(stage.get()).x;
    // The shift is read with no wait in between, so that the fling after the release is not added
    // to the 100 points of the drag.
    engine::display::SceneProbe(stage).drag({300, 150}, {200, 150}, 10);
    EXPECT_DOUBLE_EQ(strip.shiftXX(), -100) << "the drag's own scale: one unit a stage point";
    EXPECT_NEAR(strip.leftPage()->getBounds(stage.get()).x - before, -50, 0.01) << "on the half-scale screen";
}

TEST_F(TeleportScreenTest, TheValleyMovesASixthAsFarAsTheTowns)
{
    makeRoadOf(9);
    auto teleport = showTeleport(1);
    ASSERT_TRUE(teleport);
    const auto& strip = *teleport->scrollContainer();
    const auto& valley = *teleport->scrollContainerBG();
    dragBy(-240);
    // Guards the ratio check below, which a strip that never moved would pass as 0 = 0 / 6.
    ASSERT_LT(strip.shiftXX(), -200);
    EXPECT_NEAR(valley.shiftXX(), strip.shiftXX() / 6, 1e-9);
    // Mid-way through a scroll to the last town, and at its end.
    for (int i = 0; i < 8; ++i)
        engine::display::SceneProbe(stage).tap(TeleportScreen::BUTTON_NEXT);
    // Eight steps lead from the first of nine towns to the last. One second falls within the
    // two-second scroll, and the further 1500 ms carry it past the end.
    advance(1000);
    EXPECT_NEAR(valley.shiftXX(), strip.shiftXX() / 6, 1e-9);
    advance(1500);
    // The sum is -1601.5, inside the lower bound of -1918 for nine towns, so no clamping hides an
    // error in the centring.
    EXPECT_DOUBLE_EQ(strip.shiftXX(), -(2 * 959 + 90 - 959.0 / 2 + 73)) << "the ninth town in the middle";
    EXPECT_NEAR(valley.shiftXX(), strip.shiftXX() / 6, 1e-9);
}

TEST_F(TeleportScreenTest, PreviousAndNextStopAtBothEndsAndScrollInTwoSeconds)
{
    makeRoad({1, 13, 24, 35, 46}, 5);
    struct Step {
        const char* button;
        uint32_t selected;
    };
    // From the first town previous does nothing; from the last next does nothing.
    for (const auto& [heroAt, steps] :
        {std::pair<uint32_t, std::vector<Step>>{1, {{TeleportScreen::BUTTON_PREV, 1}, {TeleportScreen::BUTTON_NEXT, 13},
                                                       {TeleportScreen::BUTTON_PREV, 1}}},
            std::pair<uint32_t, std::vector<Step>>{46, {{TeleportScreen::BUTTON_NEXT, 46},
                                                           {TeleportScreen::BUTTON_PREV, 35},
                                                           {TeleportScreen::BUTTON_NEXT, 46}}}}) {
        auto teleport = showTeleport(heroAt);
        ASSERT_TRUE(teleport);
        const auto& strip = *teleport->scrollContainer();
        for (const Step& s : steps) {
            // Taken before the tap, because the tap already sets the new resting point.
            const double from = strip.shiftXX();
            engine::display::SceneProbe(stage).tap(s.button);
            ASSERT_EQ(selectedIndex(strip), s.selected) << s.button << " from the hero at " << heroAt;
            const double target = strip.targetOffsetOf(*strip.selectedTile);
            EXPECT_DOUBLE_EQ(strip.momentumScroll()->restingPointX, target);
            advance(1000);
            // A step may leave the strip where it is: the towns at 1 and 13 both rest at shift 0,
            // and a press at either end changes nothing. Only a real move can be caught half-way.
            if (from != target) {
                EXPECT_NE(strip.shiftXX(), target) << "still on its way after 1 s";
            }
            advance(1100);
            EXPECT_DOUBLE_EQ(strip.shiftXX(), target) << "there after 2 s";
        }
        // Leaves for the map and lets the switch finish, so that the next hero position is met by
        // a newly opened teleport.
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(TeleportScreenTest, TheHerosOwnTownCostsNothingWhateverTheGold)
{
    makeRoad({1, 13, 24}, 3);
    // The sums lie on both sides of the fee of 10. No town is tapped, so the selection is still
    // the hero's own.
    for (unsigned gold : {0u, 9u, 10u, 500u}) {
        auto teleport = showTeleport(13, gold);
        ASSERT_TRUE(teleport);
        tapTeleport();
        EXPECT_FALSE(shownQuestion()) << gold;
        EXPECT_FALSE(shownMessage()) << gold;
        EXPECT_EQ(Game::player->gold, gold);
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TeleportScreen");
    }
}

TEST_F(TeleportScreenTest, NineGoldIsRefusedAndTenGoldWithYesOpensTheOtherTown)
{
    makeRoad({1, 13, 24}, 3);
    auto teleport = showTeleport(24, 9);
    ASSERT_TRUE(teleport);
    tap(townButton(*teleport->scrollContainer(), 1));
    tapTeleport();
    EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("Steleport_not_enough_gold"));
    EXPECT_FALSE(shownQuestion());
    EXPECT_EQ(Game::player->gold, 9u);
    EXPECT_EQ(Game::player->globalPosition, 24u);
    closeMessage();

    // The same screen is still open with town 1 selected, so the gold alone decides between
    // refusal and question.
    Game::player->gold = 10;
    tapTeleport();
    ASSERT_TRUE(shownQuestion());
    EXPECT_EQ(shownQuestion()->textField()->text(), Utils::getLocalizedString("Steleport_confirm"));
    answer(false);
    EXPECT_EQ(Game::player->gold, 10u) << "no changes nothing";
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TeleportScreen");

    // Taken after the refused question, so the difference found below can come only from the
    // accepted one.
    const std::string saved = savedGame();
    tapTeleport();
    answer(true);
    EXPECT_EQ(Game::player->gold, 0u);
    EXPECT_EQ(Game::player->globalPosition, 1u);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TownScreen");
    ASSERT_TRUE(Game::mainModel->currentMapTile);
    EXPECT_EQ(Game::mainModel->currentMapTile->index, 1u) << "the new town is the current tile";
    EXPECT_FALSE(Game::mainModel->shopItems.empty()) << "an empty shop is stocked";
    EXPECT_NE(savedGame(), saved) << "the fee and the new town are saved at once";
}

TEST_F(TeleportScreenTest, TheAnswerGoesToTheTownSelectedUnderTheQuestion)
{
    makeRoad({1, 13, 24, 35}, 4);
    // The first case asks about 24 and then picks the hero's own town 1, so the 30 gold stay. The
    // second asks about 13 and then picks 35, so 30 - 10 = 20 are left and the hero moves there.
    struct Case {
        uint32_t firstPick, pickUnderQuestion;
        unsigned goldAfter;
        uint32_t positionAfter;
        const char* screenAfter;
    };
    // Picking the hero's own town while asked must never charge.
    for (const Case& c : {Case{24, 1, 30, 1, "TeleportScreen"}, Case{13, 35, 20, 35, "TownScreen"}}) {
        auto teleport = showTeleport(1, 30);
        ASSERT_TRUE(teleport);
        const auto& strip = *teleport->scrollContainer();
        tap(townButton(strip, c.firstPick));
        tapTeleport();
        auto question = shownQuestion();
        ASSERT_TRUE(question);
        tapBeside(townButton(strip, c.pickUnderQuestion), question);
        EXPECT_EQ(selectedIndex(strip), c.pickUnderQuestion) << "the towns stay live under the question";
        answer(true);
        EXPECT_EQ(Game::player->gold, c.goldAfter) << c.pickUnderQuestion;
        EXPECT_EQ(Game::player->globalPosition, c.positionAfter) << c.pickUnderQuestion;
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), c.screenAfter) << c.pickUnderQuestion;
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(TeleportScreenTest, AHeroAwayFromEveryVisitedTownGetsTheNearestOneAndALogLine)
{
    // Only the towns up to 24 are explored. The length is given because the default, 35 + 12 = 47
    // tiles, would end before the hero's place at 50.
    makeRoad({1, 13, 24, 35}, 3, 60);
    struct Case {
        uint32_t heroAt, selected;
        bool logged;
    };
    // Between two towns the first one ahead is his (the screen is opened from a town);
    // past the last visited town there is none ahead, and the nearest is chosen.
    for (const Case& c : {Case{13, 13, false}, Case{14, 24, false}, Case{30, 24, true}, Case{50, 24, true}}) {
        // A line logged by an earlier case would otherwise count for this one.
        lines.clear();
        auto teleport = showTeleport(c.heroAt);
        ASSERT_TRUE(teleport) << c.heroAt;
        EXPECT_EQ(selectedIndex(*teleport->scrollContainer()), c.selected) << c.heroAt;
        bool logged = false;
        for (const auto& line : lines)
            logged = logged || line.find("TeleportScreen.onAddedToStage") != std::string::npos;
        EXPECT_EQ(logged, c.logged) << c.heroAt;
        EXPECT_FALSE(shownMessage()) << "logged without troubling the player";
    }
}

TEST_F(TeleportScreenTest, AnUnknownIndexIsAnErrorOfTheStrip)
{
    makeRoad({1, 13, 24}, 3);
    auto teleport = showTeleport(13);
    ASSERT_TRUE(teleport);
    try {
        // Tile 7 is on the road but is no town, so the strip has no button for it and the call has
        // to throw before it touches the selection.
        teleport->scrollContainer()->selectTileByIndex(7);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Не найдено 7");
    }
    EXPECT_EQ(selectedIndex(*teleport->scrollContainer()), 13u) << "the selection stays";
}
