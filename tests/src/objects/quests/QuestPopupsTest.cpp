// The new-challenge, quest-completed and challenge-completed popups: their exact lines,
// their signs and strips, the reward picture's card, and popups shown in a row.
#include "src/objects/victory/SheetsFixture.h"

#include "common/Helper.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/challenges/BaseChallenge.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/ChallengePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/victory/VictoryPopupScroll.h"

#include <gtest/gtest.h>

using model::challenges::BaseChallenge;

// Makes challenges and quests in a chosen state, with status and rewards set directly, so that the
// popups can be shown without playing anything through.
class QuestPopupsTest : public SheetsFixture {
protected:
    // `items` is the number of swords put in as rewards; 0 leaves the list empty, as for a
    // challenge that is lost or still running.
    std::shared_ptr<BaseChallenge> challenge(const std::string& status, int items)
    {
        auto made = model::challenges::ChallengeFactory::create("model.challenges::EscapeChallenge");
        made->status = status;
        for (const auto& won : swords(items))
            made->rewardItems.push_back(won);
        return made;
    }

    // Already successful and with one fixed reward. `count` is the one thing that varies, which
    // lets a test tell two quests apart.
    std::shared_ptr<model::quests::KillAnyMonstersQuest> quest(unsigned count)
    {
        auto made = std::make_shared<model::quests::KillAnyMonstersQuest>();
        made->count = count;
        made->status = "success";
        made->rewardItem = item("Svessel_longSword", "Smaterial_steel");
        return made;
    }
};

TEST_F(QuestPopupsTest, NewChallengeIsAcceptedByItsOneButton)
{
    auto escape = challenge("inProgress", 0);
    int closed = 0;
    popups->showChallengePopup(escape, [&] { ++closed; });
    // The manager holds this popup under a more general type, so the cast is needed to reach its
    // fields.
    auto popup = std::dynamic_pointer_cast<ChallengePopup>(popups->challengePopup);
    ASSERT_TRUE(popup && onStage(popup));
    EXPECT_EQ(popup->headingField()->text(), "A new challenge!");
    EXPECT_EQ(popup->descriptionField()->text(), escape->description());
    EXPECT_TRUE(Game::isLocked());
    scene().tap(ChallengePopup::BUTTON_YES);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onStage(popup));
    EXPECT_FALSE(Game::isLocked());
    // Without a callback it closes all the same.
    popups->showChallengePopup(escape);
    scene().tap(ChallengePopup::BUTTON_YES);
    EXPECT_FALSE(onStage(popup));
}

TEST_F(QuestPopupsTest, QuestLinesShowTheGoldThatWasPaid)
{
    auto done = quest(5);
    // Read from the quest so that the expected line follows the reward rules. It is printed as a
    // plain number here, while the challenge's line below goes through Helper::formatNumber().
    const std::string gold = std::to_string(done->rewardGold());
    EXPECT_EQ(lines(QuestCompletedPopup::textFor(*done)),
        (std::vector<std::string>{"Quest complete!", "You have completed: " + done->name(), "Gold paid: " + gold,
            "Your reward:", "<color='0x43C1D7'>" + done->rewardItem->fullName() + "</color>"}));
}

TEST_F(QuestPopupsTest, ChallengeLinesForSuccessAndFailure)
{
    auto won = challenge("success", 1);
    EXPECT_EQ(lines(ChallengeCompletePopup::textFor(*won)),
        (std::vector<std::string>{"Challenge complete!", won->name(),
            "Gold won: " + Helper::formatNumber(won->rewardGold()), std::string(33, '-'), "You have earned these items:"}));
    // A challenge still in progress gets the same text as a failed one, so a popup shown before
    // the status is set to "success" announces a defeat.
    for (const std::string status : {"failure", "inProgress"}) {
        auto lost = challenge(status, 0);
        EXPECT_EQ(lines(ChallengeCompletePopup::textFor(*lost)),
            (std::vector<std::string>{"Challenge failed", lost->name(), std::string(33, '-'),
                "You did not meet its terms.", std::string(33, '-'), "Better luck next time!"}))
            << status;
    }
}

TEST_F(QuestPopupsTest, ChallengeCompletedSignsStripAndPaging)
{
    struct Case {
        std::string status;
        int items;
        bool victory;
    };
    // One item and three items take different paths through the strip: one is centred and has
    // nowhere to scroll, three can be paged. The failure has no strip at all.
    for (const Case& c : std::vector<Case>{{"success", 1, true}, {"success", 3, true}, {"failure", 0, false}}) {
        int closed = 0;
        popups->showChallengeCompleted(challenge(c.status, c.items), [&] { ++closed; });
        auto popup = popups->challengeCompletePopup();
        ASSERT_TRUE(popup && onStage(popup)) << c.status;
        EXPECT_EQ(popup->victorySign()->visible(), c.victory) << c.status;
        EXPECT_EQ(popup->failSign()->visible(), !c.victory) << c.status;
        EXPECT_EQ(popup->forwardButton()->visible(), c.victory) << "shown whatever the number of items";
        EXPECT_EQ(popup->backwardButton()->visible(), c.victory);
        // The strip is made for a victory alone, so the checks on its pictures below must stay
        // inside the branch.
        ASSERT_EQ(popup->strip() != nullptr, c.victory) << c.status;
        if (c.victory) {
            auto strip = popup->strip();
            ASSERT_EQ(strip->itemCount(), std::size_t(c.items));
            if (c.items == 1) {
                EXPECT_FLOAT_EQ(strip->pictures().front()->x(), 88.5f) << "one item stands in the middle";
            }
            // Forward is pressed twice on purpose. Each press is followed by advance(1100), so
            // that one move has ended before the next begins.
            for (auto button : {ChallengeCompletePopup::BUTTON_FORWARD, ChallengeCompletePopup::BUTTON_FORWARD}) {
                scene().tap(button);
                advance(1100);
            }
            // Three items come to rest at 177, while a single one stays at 0 although its forward
            // button is shown and takes the tap.
            EXPECT_DOUBLE_EQ(strip->shiftX(), c.items == 3 ? 177 : 0) << c.items;
            for (const auto& picture : strip->pictures())
                EXPECT_FALSE(picture->countLabel() && picture->countLabel()->visible()) << "equipment counts one";
        }
        // Taken before the tap because the popup lets go of its strip as it closes. With this
        // pointer the test can see that the strip was disposed and not merely dropped; after a
        // failure it is null.
        const auto strip = popup->strip();
        scene().tap(ChallengeCompletePopup::BUTTON_OK);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(onStage(popup));
        EXPECT_FALSE(Game::isLocked());
        EXPECT_FALSE(popup->strip());
        if (strip) {
            EXPECT_TRUE(strip->isDisposed());
        }
    }
}

TEST_F(QuestPopupsTest, TwoQuestsInARowEachWithOnlyItsReward)
{
    auto first = quest(5);
    auto second = quest(8);
    std::vector<std::string> order;
    // Each step shows a popup and hands on `next`, which starts the following step when that popup
    // is closed. `next` is copied into the callback because the step has returned long before the
    // tap, while `order` belongs to the test and can be held by reference.
    Helper::asyncQueue({
        [&](Helper::Continuation next) {
            popups->showQuestCompletedPopup(first, [&order, next] { order.push_back("first"); next(); });
        },
        [&](Helper::Continuation next) {
            popups->showQuestCompletedPopup(second, [&order, next] { order.push_back("second"); next(); });
        },
    });
    // Fetched once for both quests: the same popup object is filled again for the second, as the
    // checks after the first tap rely on.
    auto popup = popups->questCompletedPopup();
    ASSERT_TRUE(popup && onStage(popup));
    // Searches the popup's children afresh at each call, so a picture left over from the first
    // quest would turn up as a second entry.
    auto rewardOf = [&] {
        std::vector<std::shared_ptr<ItemImage>> rewards;
        for (std::size_t i = 0; i < popup->numChildren(); ++i)
            if (auto image = std::dynamic_pointer_cast<ItemImage>(popup->getChildAt(i)))
                rewards.push_back(image);
        return rewards;
    };
    ASSERT_EQ(rewardOf().size(), 1u);
    EXPECT_EQ(rewardOf().front()->item(), first->rewardItem);
    // Held here so that it can still be asked about its disposal after the popup has replaced it.
    const auto firstPicture = rewardOf().front();
    scene().tap(QuestCompletedPopup::BUTTON_OK);
    EXPECT_TRUE(onStage(popup)) << "the second quest follows at once";
    ASSERT_EQ(rewardOf().size(), 1u);
    EXPECT_EQ(rewardOf().front()->item(), second->rewardItem);
    EXPECT_TRUE(firstPicture->isDisposed());
    // The first popup dropped its hold before its callback ran; this lock was taken by the second
    // show within the same tap.
    EXPECT_TRUE(Game::isLocked());
    scene().tap(QuestCompletedPopup::BUTTON_OK);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(onStage(popup));
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(QuestPopupsTest, RewardCardLeavesThePopupOpenAndLocked)
{
    popups->showQuestCompletedPopup(quest(5));
    auto popup = popups->questCompletedPopup();
    // A tap on the reward's picture opens the item's card over the quest popup, so two popups are
    // up and each has its own hold on the lock.
    scene().tapAt(scene().centreOf(*popup->rewardPicture()));
    auto card = popups->itemInfoPopup();
    ASSERT_TRUE(card && onStage(card));
    EXPECT_EQ(card->picture()->item(), popup->rewardPicture()->item());
    scene().tap(ItemInfoPopup::BUTTON_CLOSE);
    EXPECT_FALSE(onStage(card));
    EXPECT_TRUE(onStage(popup));
    // Closing the card gives up the card's hold and leaves that of the quest popup beneath it.
    EXPECT_TRUE(Game::isLocked());
}

TEST_F(QuestPopupsTest, ChallengePopupGoesWithTheMapsAssetsAndComesBackInTheNewLanguage)
{
    auto escape = challenge("inProgress", 0);
    popups->showChallengePopup(escape);
    auto english = std::dynamic_pointer_cast<ChallengePopup>(popups->challengePopup);
    scene().tap(ChallengePopup::BUTTON_YES);
    // Changed while the popup is closed but still kept by the manager, so the next show finds an
    // object built in English.
    Game::userSettings->locale = "ru-RU";
    popups->showChallengePopup(escape);
    EXPECT_EQ(popups->challengePopup, english) << "kept while the map's assets are";
    EXPECT_EQ(english->headingField()->text(), "A new challenge!") << "its heading was taken when it was made";
    scene().tap(ChallengePopup::BUTTON_YES);

    // Dropping the kept popup is what brings in the new language: the next show has to build one,
    // and its heading is looked up again.
    popups->disposeChallengePopup();
    EXPECT_TRUE(english->isDisposed());
    popups->showChallengePopup(escape);
    auto russian = std::dynamic_pointer_cast<ChallengePopup>(popups->challengePopup);
    // The old popup is still held by `english`, so its address cannot have been reused and the
    // inequality proves a new object.
    ASSERT_TRUE(russian && russian != english);
    EXPECT_EQ(russian->headingField()->text(), "Новое испытание!");
    EXPECT_EQ(russian->descriptionField()->text(), escape->description());
    scene().tap(ChallengePopup::BUTTON_YES);
}

TEST_F(QuestPopupsTest, ANewChallengeWhoseFirstBuildFailsIsBuiltAtTheNextShow)
{
    // The popup's sheet comes with the map's pictures: shown before they are in, it
    // shows nothing and locks nothing, and keeps nothing half-made.
    auto sheet = Assets::_assets->getTexture("challenge/bg");
    ASSERT_TRUE(sheet);
    // The texture stays alive in `sheet` and is put back below for the second attempt.
    Assets::_assets->removeTexture("challenge/bg", false);
    auto escape = challenge("inProgress", 0);
    popups->showChallengePopup(escape);
    auto popup = std::dynamic_pointer_cast<ChallengePopup>(popups->challengePopup);
    // The object exists although its build failed, so a null check would not tell a caller whether
    // the popup is usable.
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->numChildren(), 0u);
    EXPECT_FALSE(onStage(popup));
    EXPECT_FALSE(Game::isLocked());

    Assets::_assets->addTexture("challenge/bg", sheet);
    int closed = 0;
    popups->showChallengePopup(escape, [&] { ++closed; });
    // `popup` was taken before the retry, so these checks also show that the second show fills the
    // same object and does not make another.
    ASSERT_TRUE(popup->descriptionField());
    EXPECT_EQ(popup->descriptionField()->text(), escape->description());
    EXPECT_EQ(popup->headingField()->text(), "A new challenge!");
    EXPECT_TRUE(onStage(popup));
    EXPECT_TRUE(Game::isLocked());
    scene().tap(ChallengePopup::BUTTON_YES);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Game::isLocked());
}
