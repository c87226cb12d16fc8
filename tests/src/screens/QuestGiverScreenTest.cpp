/*
 * Drives the quest board with real taps and compares three things after them: the rows on the
 * board, the model's list of offers and the player's active quests. Each test fills the offers
 * first and shows the board second, then expects the rows to follow that list. An accept moves a
 * quest from the offers to the player, rebuilds the rows, writes the save and opens a message.
 * That message must be closed before the row buttons answer again.
 */
#include "QuestScreensFixture.h"

#include "engine/display/TextField.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/ThirdMonumentalQuest.h"
#include "objects/questGiver/QuestItem.h"
#include "screens/QuestGiverScreen.h"

using model::quests::BaseQuest;

class QuestGiverScreenTest : public QuestScreensFixture {
protected:
    // One quest of any monsters and two hunts, as a town offers them to a new hero.
    void offer()
    {
        // The assignment replaces whatever offers the new game holds, so the board gets three rows
        // in a known order: any monsters, goblins, beetles.
        auto any = std::make_shared<model::quests::KillAnyMonstersQuest>();
        any->count = 8;
        auto& offers = Game::mainModel->avaibleQuests;
        offers = {any};
        for (const char* specie : {"goblin", "beetle"}) {
            auto hunt = std::make_shared<model::quests::KillSpecificMonster>();
            hunt->count = 6;
            hunt->monsterSpecie = specie;
            offers.push_back(hunt);
        }
    }
    std::shared_ptr<QuestGiverScreen> showBoard() { return show<QuestGiverScreen>(); }
    // Gives the quests in row order. Shared pointers compare by address, so matching this against
    // the model's list checks both the order and that the rows hold the very same objects, not
    // equal copies.
    std::vector<std::shared_ptr<BaseQuest>> shownQuests(const QuestGiverScreen& board) const
    {
        std::vector<std::shared_ptr<BaseQuest>> out;
        for (const auto& row : board.rows())
            out.push_back(row->quest());
        return out;
    }
};

TEST_F(QuestGiverScreenTest, RowsShowTheOffersInOrderApartWithNameAndDescription)
{
    offer();
    auto board = showBoard();
    ASSERT_TRUE(board);
    ASSERT_EQ(shownQuests(*board), Game::mainModel->avaibleQuests);
    for (std::size_t i = 0; i < board->rows().size(); ++i) {
        const auto& row = *board->rows()[i];
        // Rows start at zero and stand 142.5 apart, so the third one (i = 2) is expected at 285.
        EXPECT_FLOAT_EQ(row.y(), 142.5f * float(i)) << i;
        EXPECT_EQ(row.nameText()->text(), row.quest()->name()) << "no progress on the board";
        EXPECT_EQ(row.descriptionText()->text(), row.quest()->description());
        EXPECT_FLOAT_EQ(row.descriptionText()->alpha(), 0.6f);
    }
    tap(board->rows()[2]->infoButton());
    EXPECT_EQ(shownMessageText(), board->rows()[2]->quest()->description());
}

TEST_F(QuestGiverScreenTest, AcceptsUpToThreeQuestsThenRefusesAndSavesOnlyWhatItTook)
{
    offer();
    // A copy and not a reference: accepts shrink the model's list, and the checks after the loop
    // still need the first two offers.
    const auto offers = Game::mainModel->avaibleQuests;
    auto board = showBoard();
    ASSERT_TRUE(board);
    struct Step {
        std::size_t quests, offersLeft;
        const char* message;
    };
    // The hero starts with the first story quest; both hunts can be taken one after
    // the other, the kind is not tested again.
    const Step steps[] = {{2, 2, "SquestGiver_quest_accepted"}, {3, 1, "SquestGiver_quest_accepted"},
        {3, 1, "SquestGiver_quest_limit"}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const std::string before = savedGame();
        // Kept before the tap, because an accept rebuilds the rows and front() is then the next
        // offer: any monsters, then goblins, then beetles.
        auto taken = board->rows().front()->quest();
        tap(board->rows().front()->acceptButton());
        const Step& s = steps[i];
        EXPECT_EQ(Game::player->activeQuests.size(), s.quests) << "step " << i;
        EXPECT_EQ(Game::mainModel->avaibleQuests.size(), s.offersLeft) << "step " << i;
        EXPECT_EQ(board->rows().size(), s.offersLeft) << "the board is rebuilt, step " << i;
        EXPECT_EQ(shownQuests(*board), Game::mainModel->avaibleQuests) << "step " << i;
        EXPECT_EQ(shownMessageText(), Utils::getLocalizedString(s.message)) << "step " << i;
        // An accepted quest is appended, so it is the last one held. On the third step the goblin
        // hunt is still last, and took is false.
        const bool took = Game::player->activeQuests.back() == taken;
        EXPECT_EQ(took, s.message == std::string("SquestGiver_quest_accepted")) << "step " << i;
        if (took)
            EXPECT_NE(savedGame(), before) << "an accept saves at once, step " << i;
        else
            EXPECT_EQ(savedGame(), before) << "a refusal saves nothing, step " << i;
        closeMessage();
    }
    // Index 0 is the story quest the hero started with, so the accepted offers begin at 1.
    EXPECT_EQ(Game::player->activeQuests[1], offers[0]);
    EXPECT_EQ(Game::player->activeQuests[2], offers[1]);
    const std::string saved = savedGame();
    EXPECT_NE(saved.find("KillAnyMonstersQuest"), std::string::npos);
    EXPECT_NE(saved.find("goblin"), std::string::npos);
    EXPECT_EQ(saved.find("beetle"), std::string::npos) << "the refused offer is not held";
}

TEST_F(QuestGiverScreenTest, FourHeldQuestsAreRefusedToo)
{
    offer();
    auto& quests = Game::player->activeQuests;
    quests.push_back(std::make_shared<model::quests::KillAnyMonstersQuest>());
    quests.push_back(std::make_shared<model::quests::KillSpecificMonster>());
    quests.push_back(std::make_shared<model::quests::ThirdMonumentalQuest>());
    // The starting quest and the three pushed here make four. A limit that tested for exactly
    // three would let the next accept through.
    ASSERT_EQ(quests.size(), 4u);
    auto board = showBoard();
    ASSERT_TRUE(board);
    tap(board->rows().back()->acceptButton());
    EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("SquestGiver_quest_limit"));
    EXPECT_EQ(quests.size(), 4u);
    EXPECT_EQ(board->rows().size(), 3u);
}

TEST_F(QuestGiverScreenTest, RowButtonsAreDeadUnderAMessageAndBackGoesBack)
{
    offer();
    // Shown before the board, so that going back has a known screen to land on.
    ASSERT_TRUE(show<BaseScreen>("MapScreen"));
    auto board = showBoard();
    ASSERT_TRUE(board);
    tap(board->rows()[0]->infoButton());
    ASSERT_TRUE(shownMessage());
    tap(board->rows()[1]->acceptButton());
    EXPECT_EQ(Game::player->activeQuests.size(), 1u) << "accept is dead under the message";
    closeMessage();
    // Unlike the fixture's tap(), this is not followed by advance(): the manager must name the new
    // screen without waiting for the switch to complete.
    engine::display::SceneProbe(stage).tap(QuestGiverScreen::BUTTON_BACK);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MapScreen");
}
