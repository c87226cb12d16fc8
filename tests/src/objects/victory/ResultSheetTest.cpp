// What the four result sheets share: a first show that cannot build (the sheet's
// picture not loaded yet) leaves nothing half-made, and the next show builds the
// sheet whole, shows it under the lock and closes it with OK.
#include "SheetsFixture.h"

#include "model/battle/BattleResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"

#include <gtest/gtest.h>

class ResultSheetTest : public SheetsFixture {};

// Runs the four sheets through the same two shows, first without the background and then with it.
// The order matters within a case: the failed show has to come first, while the sheet has no
// children yet.
TEST_F(ResultSheetTest, AFailedFirstBuildIsBuiltAgainAtTheNextShow)
{
    auto won = std::make_shared<model::battle::BattleResult>();
    won->items = swords(3);
    auto quest = std::make_shared<model::quests::KillAnyMonstersQuest>();
    quest->status = "success";
    quest->rewardItem = item("Svessel_longSword", "Smaterial_steel");
    auto challenge = model::challenges::ChallengeFactory::create("model.challenges::EscapeChallenge");
    challenge->status = "success";
    challenge->rewardItems = swords(1);

    struct Case {
        const char* name;
        // Shows the sheet with the given close callback and returns the one the popups keep, so
        // the loop can treat the four kinds alike.
        std::function<std::shared_ptr<ResultSheet>(std::function<void()>)> show;
    };
    const Case cases[] = {
        {"victory", [&](std::function<void()> onClose) -> std::shared_ptr<ResultSheet> {
             popups->showVictoryPopup(won, std::move(onClose));
             return popups->victoryPopup();
         }},
        {"death", [&](std::function<void()> onClose) -> std::shared_ptr<ResultSheet> {
             popups->showDeath(1000, std::move(onClose));
             return popups->deathPopup();
         }},
        {"quest", [&](std::function<void()> onClose) -> std::shared_ptr<ResultSheet> {
             popups->showQuestCompletedPopup(quest, std::move(onClose));
             return popups->questCompletedPopup();
         }},
        {"challenge", [&](std::function<void()> onClose) -> std::shared_ptr<ResultSheet> {
             popups->showChallengeCompleted(challenge, std::move(onClose));
             return popups->challengeCompletePopup();
         }},
    };
    // Held for the whole test, because each case takes this texture out of the assets and puts the
    // same one back.
    auto background = Assets::_assets->getTexture("victory/bg");
    ASSERT_TRUE(background);
    for (const Case& c : cases) {
        Assets::_assets->removeTexture("victory/bg", false);
        // Both shows of a case count into this number. A total of 1 after the tap on OK means that
        // just one of the two callbacks ran, so the one from the failed show is not called as
        // well.
        int closed = 0;
        auto sheet = c.show([&] { ++closed; });
        ASSERT_TRUE(sheet) << c.name;
        EXPECT_EQ(sheet->numChildren(), 0u) << c.name << ": nothing half-built is kept";
        EXPECT_FALSE(onStage(sheet)) << c.name;
        // A lock taken here would stay on, since there is no sheet on the stage whose OK could
        // release it.
        EXPECT_FALSE(Game::isLocked()) << c.name;

        Assets::_assets->addTexture("victory/bg", background);
        // Comparing with the first pointer shows that the failed sheet is filled in later and not
        // replaced by a second one.
        EXPECT_EQ(c.show([&] { ++closed; }), sheet) << c.name << ": the same kept sheet";
        ASSERT_TRUE(sheet->textField()) << c.name;
        EXPECT_FALSE(sheet->textField()->text().empty()) << c.name;
        EXPECT_TRUE(onStage(sheet)) << c.name;
        EXPECT_TRUE(Game::isLocked()) << c.name;
        scene().tap(ResultSheet::BUTTON_OK);
        EXPECT_EQ(closed, 1) << c.name;
        EXPECT_FALSE(onStage(sheet)) << c.name;
        EXPECT_FALSE(Game::isLocked()) << c.name;
    }
}
