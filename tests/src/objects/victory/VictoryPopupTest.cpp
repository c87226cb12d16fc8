// The victory and death sheets: their exact lines, the strip of won items with its
// paging and drag, and the buttons that answer while the sheet holds the lock.
#include "SheetsFixture.h"

#include "common/Helper.h"
#include "common/scroll/MomentumScrolling.h"
#include "model/battle/BattleResult.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"
#include "objects/victory/VictoryPopupScroll.h"

#include <gtest/gtest.h>

using model::battle::BattleResult;

// Builds battle results with fixed numbers and shows them on the victory sheet. The tests read the
// sheet's text, and the strip through its pictures, its shift and its drag handler.
class VictoryPopupTest : public SheetsFixture {
protected:
    // The experience and gold set here are spelled out again in the expected lines of the text
    // test, so a change must be made in both places.
    std::shared_ptr<BattleResult> result(std::vector<std::shared_ptr<model::items::Item>> items, double levelUps = 0)
    {
        auto made = std::make_shared<BattleResult>();
        made->expEarned = 36;
        made->expToLevelUp = 1420;
        made->goldEarned = 118;
        made->levelUps = levelUps;
        made->items = std::move(items);
        return made;
    }

    std::shared_ptr<VictoryPopup> show(const std::shared_ptr<BattleResult>& of, std::function<void()> onClose = {})
    {
        popups->showVictoryPopup(of, std::move(onClose));
        return popups->victoryPopup();
    }

    // The x of each picture on the stage, left to right.
    std::vector<float> visibleXs(const VictoryPopupScroll& strip)
    {
        std::vector<float> xs;
        // Pictures scrolled away may be off the stage altogether, and for those no global position
        // is asked.
        for (const auto& picture : strip.pictures())
            if (picture->stage()) {
                const auto at = picture->localToGlobal({0, 0});
                const auto origin = strip.localToGlobal({0, 0});
                // The strip is drawn at half size, so a distance of 88.5 stage points is 177 of
                // its own units.
                const float x = (at.x - origin.x) / 0.5f;
                // One unit of slack at both ends: a picture at 0 counts even with a rounding
                // error, while one that starts at the right edge, the first of the next page, does
                // not.
                if (x > -1 && x < VictoryPopupScroll::kPageWidth - 1)
                    xs.push_back(x);
            }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

// The bracket is absent with no level gained, has its own wording for one, and carries the number
// from two up as the 3 shows. `textFor` needs no popup, so the lines are checked without a stage.
TEST_F(VictoryPopupTest, LinesForEachNumberOfLevelsGained)
{
    struct Case {
        double levelUps;
        std::string experienceLine;
    };
    for (const Case& c : std::vector<Case>{
             {0, "Experience gained: 36"},
             {1, "Experience gained: 36 (<color='0xFF9900'>a new level!</color>)"},
             {3, "Experience gained: 36 (<color='0xFF9900'>3 new levels!</color>)"},
         }) {
        const auto text = VictoryPopup::textFor(*result({}, c.levelUps));
        EXPECT_EQ(lines(text), (std::vector<std::string>{"Victory!", c.experienceLine,
                                   "Experience to the next level: 1420", "Gold found: 118",
                                   std::string(33, '-'), "Spoils of battle", "taken from your fallen foe:"}))
            << c.levelUps;
    }
    // A million and more are grouped by three, with blanks that never break the sum.
    auto big = result({});
    big->goldEarned = 1234567;
    // Index 3 is the gold line, after the title and the two lines of experience.
    EXPECT_EQ(lines(VictoryPopup::textFor(*big))[3], "Gold found: 1\u00A0234\u00A0567");
}

// A page is 354 units and holds two pictures 177 apart. A single one is centred, (354 - 177) / 2 =
// 88.5, and the arrows appear when the items no longer fit on one page. Even with no items the
// strip and its drag handler exist.
TEST_F(VictoryPopupTest, StripOfOneThreeAndFiveItems)
{
    struct Case {
        int items;
        bool paging;
        std::vector<float> shown;
    };
    for (const Case& c : std::vector<Case>{{0, false, {}}, {1, false, {88.5f}}, {3, true, {0, 177}},
             {5, true, {0, 177}}}) {
        auto sheet = show(result(swords(c.items)));
        ASSERT_TRUE(sheet->strip()) << c.items;
        EXPECT_EQ(sheet->forwardButton()->visible(), c.paging) << c.items;
        EXPECT_EQ(sheet->backwardButton()->visible(), c.paging) << c.items;
        EXPECT_EQ(visibleXs(*sheet->strip()), c.shown) << c.items;
        const auto& drag = sheet->strip()->momentumScroll();
        ASSERT_TRUE(drag) << c.items;
        // The sheet holds the game lock while it is up, so a handler that respected the lock would
        // never move.
        EXPECT_TRUE(drag->ignoreGameLockedState);
        EXPECT_TRUE(drag->disableDoubleClick);
        // The bound is minus the pages beyond the first: three items give -177, five give -531.
        // For one item it comes out positive, +177, so the strip must not simply be pulled to it;
        // `OneItemNeitherDragsNorPages` covers that.
        EXPECT_DOUBLE_EQ(drag->lowerBoundX, -(c.items / 2.0 - 1) * 354) << c.items;
        scene().tap(VictoryPopup::BUTTON_OK);
    }
}

TEST_F(VictoryPopupTest, PagingThreeItemsOneAtATime)
{
    auto sheet = show(result(swords(3)));
    auto strip = sheet->strip();
    // The wait lets the paging movement finish, so the shift is read at rest and the next tap does
    // not meet a strip still moving.
    auto step = [&](const char* button) {
        scene().tap(button);
        advance(1100);
    };
    step(VictoryPopup::BUTTON_BACKWARD);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0) << "no step back from the start";
    step(VictoryPopup::BUTTON_FORWARD);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 177);
    EXPECT_EQ(visibleXs(*strip), (std::vector<float>{0, 177})) << "the second and the third";
    step(VictoryPopup::BUTTON_FORWARD);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 177) << "the last item is already in view";
    step(VictoryPopup::BUTTON_BACKWARD);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
    // Dragged part of the way, a step back snaps to the item at the left edge.
    strip->setShiftX(120);
    step(VictoryPopup::BUTTON_BACKWARD);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
}

// Tries each way the strip could move: a drag to either side and both paging calls directly, since
// the arrows are hidden for one item. The centre is taken once because the picture is expected to
// stay where it is.
TEST_F(VictoryPopupTest, OneItemNeitherDragsNorPages)
{
    auto sheet = show(result(swords(1)));
    auto strip = sheet->strip();
    const auto centre = scene().centreOf(*strip->pictures().front());
    scene().drag(centre, {centre.x - 150, centre.y});
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
    scene().drag(centre, {centre.x + 150, centre.y});
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
    strip->shiftRight();
    strip->shiftLeft();
    advance(1100);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
}

// Equal items are gathered into one picture even when another item stands between them, and
// pictures keep the order of first appearance: potion, then sword. A count is shown for the five
// potions and not for the single sword.
TEST_F(VictoryPopupTest, FivePotionsAndASwordMakeTwoPictures)
{
    auto potions = potion();
    auto won = result({potions, potions, swords(1).front(), potions, potions, potions});
    auto sheet = show(won);
    ASSERT_EQ(sheet->strip()->pictures().size(), 2u);
    const auto& first = sheet->strip()->pictures()[0];
    EXPECT_EQ(first->item(), potions);
    ASSERT_TRUE(first->countLabel());
    EXPECT_EQ(first->countLabel()->text(), "5");
    EXPECT_FALSE(sheet->strip()->pictures()[1]->countLabel() && sheet->strip()->pictures()[1]->countLabel()->visible());
    // Shown a second time, the result keeps its counts.
    scene().tap(VictoryPopup::BUTTON_OK);
    // The same result object goes in again. If gathering changed the list or added to stored
    // counts, the label would no longer read 5.
    sheet = show(won);
    EXPECT_EQ(sheet->strip()->pictures()[0]->countLabel()->text(), "5");
}

TEST_F(VictoryPopupTest, ButtonsAndStripLiveUnderTheLock)
{
    int closed = 0;
    auto sheet = show(result(swords(4)), [&] { ++closed; });
    EXPECT_EQ(sheet->textField()->fontName(), Assets::FontRumpelBorderName) << "outlined text";
    ASSERT_TRUE(Game::isLocked());
    // A copy of the pointer, so the strip can still be asked whether it was disposed after the
    // sheet has let it go.
    auto strip = sheet->strip();
    const auto centre = scene().centreOf(*strip->pictures().front());
    // Four items leave a whole page to scroll, so a drag to the left has room to move.
    scene().drag(centre, {centre.x - 60, centre.y}, 6);
    EXPECT_GT(strip->shiftX(), 0) << "the finger drags the strip while the game is locked";
    scene().tap(VictoryPopup::BUTTON_OK);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onStage(sheet));
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(sheet->strip()) << "the strip goes with the sheet";
    EXPECT_TRUE(strip->isDisposed());
}

// The card opens above the sheet with a hold of its own. Closing it drops that hold alone, so the
// sheet stays up and the game stays locked.
TEST_F(VictoryPopupTest, PictureCardKeepsTheSheetModal)
{
    auto sheet = show(result(swords(2)));
    scene().tapAt(scene().centreOf(*sheet->strip()->pictures().front()));
    auto card = popups->itemInfoPopup();
    ASSERT_TRUE(card && onStage(card));
    scene().tap(ItemInfoPopup::BUTTON_CLOSE);
    EXPECT_TRUE(onStage(sheet));
    EXPECT_TRUE(Game::isLocked());
}

// The opening lines are the same for any toll and just the tail differs: with no gold taken there
// is no sentence about the share. The last part shows the real sheet and checks that it carries
// the same text and unlocks on OK.
TEST_F(VictoryPopupTest, DeathTollLines)
{
    const std::string rule(34, '-');
    const std::vector<std::string> head = {"You have fallen in battle!", rule,
        "Fear not: you will wake in the last town you visited, alive and whole.", rule};
    auto expect = [&](double toll, std::vector<std::string> tail) {
        auto all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        EXPECT_EQ(lines(DeathPopup::textFor(toll)), all) << toll;
    };
    expect(0, {"You carried no gold, so Death took nothing from you."});
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // zeros of "000" would become part of the escape.
    expect(1000, {"Death took 1\xC2\xA0" "000 gold as its toll.", "Its toll is three tenths of the gold you carry."});
    // The smallest toll there is still reads as one.
    expect(1, {"Death took 1 gold as its toll.", "Its toll is three tenths of the gold you carry."});

    int closed = 0;
    popups->showDeath(1000, [&] { ++closed; });
    auto sheet = popups->deathPopup();
    EXPECT_EQ(sheet->textField()->text(), DeathPopup::textFor(1000));
    ASSERT_TRUE(Game::isLocked());
    scene().tap(DeathPopup::BUTTON_OK);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onStage(sheet));
    EXPECT_FALSE(Game::isLocked());
}
