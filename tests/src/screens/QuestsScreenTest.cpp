/*
 * Checks the journal's two pages, quests and challenges, against the player's lists, and the ways
 * out of it: back, the tutorial and the loading test. The tests change the player or the settings
 * first and open the journal afterwards, so the rows and heading are built from the prepared
 * state. Taps go through the touch layer, so a button locked by an open message really does
 * nothing. Cancelling a quest runs through a question, the player's list, the save file, the
 * rebuilt rows and a closing message, in that order of cause. Rows must be fetched again after
 * such a rebuild.
 */
#include "QuestScreensFixture.h"

#include "TestManager.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/UseItemChallenge.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/quests/ChallengeItem.h"
#include "objects/quests/QuestItem.h"
#include "screens/QuestsScreen.h"

using objects::quests::QuestItem;

class QuestsScreenTest : public QuestScreensFixture {
protected:
    // Appends behind the story quest of a new game, so the first quest added this way is row 1.
    // The count is set directly, without any kills: done = 3 shows as "(3 / 8)".
    std::shared_ptr<model::quests::KillAnyMonstersQuest> addKillAny(unsigned done)
    {
        auto quest = std::make_shared<model::quests::KillAnyMonstersQuest>();
        quest->count = 8;
        quest->currentCount = done;
        Game::player->activeQuests.push_back(quest);
        return quest;
    }
    std::shared_ptr<QuestsScreen> showJournal() { return show<QuestsScreen>(); }
    // Looks for the seal among the row's direct children by the name "icon". A missing image and
    // an image without a texture both give an empty string, so a comparison with an expected
    // texture name fails in either case.
    static std::string textureOf(const QuestItem& row)
    {
        for (std::size_t i = 0; i < row.numChildren(); ++i)
            if (auto image = std::dynamic_pointer_cast<engine::display::Image>(row.getChildAt(i));
                image && image->name() == "icon")
                return image->texture() ? image->texture()->name() : "";
        return "";
    }
};

TEST_F(QuestsScreenTest, ANewGameShowsTheFirstStoryQuestWithItsProgressAndNoCancel)
{
    auto journal = showJournal();
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->questRows().size(), 1u);
    const auto& row = *journal->questRows().front();
    const auto& quest = *Game::player->activeQuests.front();
    EXPECT_EQ(row.nameText()->text(), quest.name() + " (0 / 380)");
    EXPECT_EQ(row.descriptionText()->text(), quest.description());
    EXPECT_FLOAT_EQ(row.descriptionText()->alpha(), 0.6f);
    EXPECT_TRUE(row.infoButton());
    EXPECT_FALSE(row.cancelButton()) << "the story quest cannot be given up";
    EXPECT_EQ(textureOf(row), "quests/quest_icon2");
    EXPECT_FALSE(journal->challengesMode()) << "the journal opens on its quests";
    EXPECT_TRUE(journal->questsView()->visible());
    EXPECT_FALSE(journal->challengesView()->visible());
}

TEST_F(QuestsScreenTest, RowsStandApartInListOrderWithTheirOwnSealAndButtons)
{
    // Four quests: a story quest given while three were held.
    addKillAny(3);
    auto hunt = std::make_shared<model::quests::KillSpecificMonster>();
    hunt->count = 6;
    hunt->monsterSpecie = "goblin";
    Game::player->activeQuests.push_back(hunt);
    // Pushed straight into the player's list, which goes round the limit of three that the quest
    // board keeps.
    Game::player->activeQuests.push_back(std::make_shared<model::quests::ThirdMonumentalQuest>());
    auto journal = showJournal();
    ASSERT_TRUE(journal);
    const auto& rows = journal->questRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expect {
        const char* icon;
        bool cancel;
        std::string progress;
    };
    // The seal does not tell whether a quest can be cancelled: the last quest has the same seal as
    // the two before it, yet no cancel button, like the story quest with its own seal. Both
    // columns are therefore needed.
    const Expect expected[] = {{"quests/quest_icon2", false, "(0 / 380)"}, {"quests/quest_icon1", true, "(3 / 8)"},
        {"quests/quest_icon1", true, "(0 / 6)"}, {"quests/quest_icon1", false, "(0 / 1)"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->quest(), Game::player->activeQuests[i]) << i;
        // With 142.5 to a row the fourth one (i = 3) is expected at 427.5.
        EXPECT_FLOAT_EQ(rows[i]->y(), 142.5f * float(i)) << i;
        EXPECT_EQ(textureOf(*rows[i]), expected[i].icon) << i;
        EXPECT_EQ(rows[i]->cancelButton() != nullptr, expected[i].cancel) << i;
        EXPECT_EQ(rows[i]->nameText()->text(), rows[i]->quest()->name() + " " + expected[i].progress) << i;
    }
}

TEST_F(QuestsScreenTest, InfoShowsTheQuestsDescription)
{
    auto quest = addKillAny(1);
    auto journal = showJournal();
    ASSERT_TRUE(journal);
    tap(journal->questRows()[1]->infoButton());
    EXPECT_EQ(shownMessageText(), quest->description());
    // An open message locks the game, and this lock is what makes the row buttons dead while it is
    // shown.
    EXPECT_TRUE(Game::isLocked());
}

TEST_F(QuestsScreenTest, CancelAsksFirstAndOnYesRemovesSavesRebuildsAndConfirms)
{
    auto quest = addKillAny(5);
    auto journal = showJournal();
    ASSERT_TRUE(journal);
    // Read once the journal is up, so only the answers below can make a difference. The text is
    // empty if there is no save file yet, and the comparison after a "no" holds just the same.
    const std::string before = savedGame();

    tap(journal->questRows()[1]->cancelButton());
    ASSERT_TRUE(shownQuestion());
    EXPECT_EQ(shownQuestion()->textField()->text(), Utils::getLocalizedString("Smsg_cancel_quest"));
    // No comes first and yes second on the same row, which also shows that a declined question
    // leaves the cancel button working.
    answer(false);
    EXPECT_EQ(journal->questRows().size(), 2u) << "no keeps the quest";
    EXPECT_EQ(Game::player->activeQuests.size(), 2u);
    EXPECT_EQ(savedGame(), before) << "no saves nothing";
    EXPECT_FALSE(shownMessage());

    tap(journal->questRows()[1]->cancelButton());
    answer(true);
    ASSERT_EQ(journal->questRows().size(), 1u);
    EXPECT_EQ(Game::player->activeQuests.size(), 1u);
    // The size alone would also be right if the story quest had been removed in place of the
    // cancelled one, so the remaining pointer is compared too.
    EXPECT_NE(Game::player->activeQuests.front(), quest);
    const std::string saved = savedGame();
    // A substring search, so a longer class name that contains this one satisfies it as well.
    EXPECT_NE(saved.find("MonumentalQuest"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("KillAnyMonstersQuest"), std::string::npos) << "the save holds the quest no more";
    EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("Smsg_cancelled_quest"));
    // The rebuilt row came before the message, so the message's lock holds it too.
    EXPECT_FALSE(journal->questRows().front()->infoButton()->enabled());
    closeMessage();
    // The lock has to be lifted from the rebuilt row too, not only from rows that were there when
    // the question opened.
    EXPECT_TRUE(journal->questRows().front()->infoButton()->enabled());
}

TEST_F(QuestsScreenTest, TheTabTurnsThePagesUnderAMessageWhileRowsAndBackAreDead)
{
    addKillAny(2);
    auto journal = showJournal();
    ASSERT_TRUE(journal);
    engine::display::SceneProbe probe(stage);
    auto back = std::dynamic_pointer_cast<engine::display::Button>(probe.find(QuestsScreen::BUTTON_BACK));
    tap(journal->questRows()[0]->infoButton());
    ASSERT_TRUE(shownMessage());

    // Three taps turn the page to challenges, back to quests and to challenges again, so the loop
    // ends with the quest rows hidden. Views, titles and the toggle's highlight must change
    // together at each tap.
    for (bool challenges : {true, false, true}) {
        tap(journal->challengesToggle());
        EXPECT_EQ(journal->challengesMode(), challenges);
        EXPECT_EQ(journal->challengesToggle()->isHighlighted(), challenges);
        EXPECT_EQ(journal->challengesView()->visible(), challenges);
        EXPECT_EQ(journal->questsView()->visible(), !challenges);
        EXPECT_EQ(probe.find("challengesTitle")->visible(), challenges);
        EXPECT_EQ(probe.find("questsTitle")->visible(), !challenges);
    }
    EXPECT_FALSE(back->enabled());
    // These rows are on the page that the last tap hid. The journal keeps them, so their locked
    // state can still be read.
    EXPECT_FALSE(journal->questRows()[1]->infoButton()->enabled());
    EXPECT_FALSE(journal->questRows()[1]->cancelButton()->enabled());
    tap(back);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "QuestsScreen") << "back is dead under the message";
    EXPECT_TRUE(shownMessage()) << "the tab leaves the message open";
}

TEST_F(QuestsScreenTest, TheChallengesPageJoinsTheWonCountAndTheRankCasedByLanguage)
{
    struct Case {
        const char* locale;
        unsigned won;
        const char* rank;
    };
    // The same count of 23 runs in both languages, so only the locale differs between the first
    // two cases: the rank is all capitals in English and has one capital in Russian. The counts 0
    // and 100 then try other ranks.
    for (const Case& c : {Case{"en-US", 23, "PATRICIAN"}, Case{"ru-RU", 23, "Патриций"}, Case{"en-US", 0, "VAGABOND"},
             Case{"ru-RU", 100, "Князь"}}) {
        Game::userSettings->locale = c.locale;
        Game::player->challengesCompleted = c.won;
        // Replaces the whole list, so exactly these two challenges are on the page in each round.
        Game::player->activeChallenges = {std::make_shared<model::challenges::EscapeChallenge>(),
            std::make_shared<model::challenges::UseItemChallenge>()};
        auto journal = showJournal();
        ASSERT_TRUE(journal) << c.locale;
        // Only the rank is written out here. The two labels are looked up in the current locale,
        // so the check does not depend on their wording in the shipped data.
        EXPECT_EQ(journal->heading()->text(), Utils::getLocalizedString("Squests_challenges_complete")
                + std::to_string(c.won) + Utils::getLocalizedString("Squests_challenges_rank") + c.rank)
            << c.locale << " " << c.won;
        const auto& rows = journal->challengeRows();
        ASSERT_EQ(rows.size(), 2u);
        // The distance between the rows is checked and not their place, as the first one need not
        // stand at zero.
        EXPECT_FLOAT_EQ(rows[1]->y() - rows[0]->y(), 88);
        const auto& escape = *Game::player->activeChallenges[0];
        EXPECT_EQ(rows[0]->nameText()->text(), escape.name() + " (0 / 3)");
        EXPECT_EQ(rows[0]->descriptionText()->text(), escape.description());
        // A progress that brings its own brackets is not wrapped twice.
        EXPECT_EQ(rows[1]->nameText()->text(), Game::player->activeChallenges[1]->name() + " (0 / 1)");
        EXPECT_TRUE(engine::display::SceneProbe(stage).find("chalice"));
        // Leaves the journal and waits out the switch, so that the next case opens it anew with
        // its own locale and count.
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(QuestsScreenTest, BackInQuests1AdvancesTheTutorialBeforeGoingBack)
{
    struct Case {
        bool tapPointerFirst;
        const char* stageAfterBack;
    };
    // Both cases end on "map9". Without the pointer, back itself advances from "quests1"; with it,
    // the pointer's tap has already advanced, and back must not move the tutorial a second time.
    for (const Case& c : {Case{false, "map9"}, Case{true, "map9"}}) {
        ASSERT_TRUE(show<BaseScreen>("MapScreen"));
        Game::scenario->start();
        // Steps through the tutorial from its start. The loop has no other way out, so the
        // scenario must contain a stage with exactly this name.
        while (Game::scenario->stageName != "quests1")
            Game::scenario->advance();
        auto journal = showJournal();
        ASSERT_TRUE(journal);
        ASSERT_TRUE(journal->overlay()) << "the tutorial lays its overlay over the journal";
        EXPECT_FLOAT_EQ(journal->overlay()->scaleX(), 1) << "net half scale, like the journal";
        engine::display::SceneProbe probe(stage);
        if (c.tapPointerFirst) {
            probe.tap("ScenarioOverlay/" + std::string(ScenarioOverlay::EXTRA_POINTER));
            advance(100);
            ASSERT_EQ(Game::scenario->stageName, "map9") << "the pointer's tap advances";
        }
        probe.tap(QuestsScreen::BUTTON_BACK);
        EXPECT_EQ(Game::scenario->stageName, c.stageAfterBack) << "pointer first: " << c.tapPointerFirst;
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MapScreen");
        // The active name changes before the switch is complete. It has to finish here, and the
        // scenario has to be aborted, before the next case switches and starts again.
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        Game::scenario->abort();
    }
}

TEST_F(QuestsScreenTest, TheDevelopersLoadingTestMovesOnToTheTownAfterItsDelay)
{
    TestManager::testLoading = true;
    TestManager::testLoadingSwitchDelay = 1500;
    auto journal = showJournal();
    // The flag is static and would outlive this test, so it is put back before the first assertion
    // that can return early. The move to the town still comes, so the flag is needed only while
    // the journal starts.
    TestManager::testLoading = false;
    ASSERT_TRUE(journal);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "QuestsScreen");
    // show() has let 500 ms pass after the switch, less than the delay of 1500, so the journal was
    // still up. Another 1100 makes 1600, which is past it.
    advance(1100);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TownScreen");
}
