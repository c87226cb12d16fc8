// The exit question of the Back key over whatever is open on the map: answered no, it
// leaves the question, message, amount, item card or sheet below it exactly as it was,
// its answer still to come, and the lock held for that one alone.
#include "MapFixture.h"

#include "globals/Utils.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/items/ItemComponentsManager.h"
#include "model/quests/MonumentalQuest.h"
#include "objects/ItemInfoPopup.h"
#include "objects/popup/PopupAmount.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/ChallengePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"
#include "objects/victory/ResultSheet.h"

using namespace engine::display;

namespace {

// Opens the exit question over other popups and checks that they survive a no and that a yes still
// quits. The table from openPopups describes each kind of popup by how to show it, how to find it
// again and which button answers it, so that one test can take them all through the same steps.
// The remaining tests cover cases that do not fit the table: a tile card, a popup that arrives
// late, a question raised by walking on the map, and leaving the game. Popups and their locks live
// in the shared GameStage::popupManager, so each popup has to be answered before the next is
// opened.
struct OpenPopup {
    const char* kind;
    // Shows the popup; `answered` turns true when its answer comes.
    std::function<void(PopupManager&, bool& answered)> show;
    // The popup as it stands on the stage, and the button that answers it.
    std::function<std::shared_ptr<DisplayObject>(PopupManager&)> popup;
    const char* answerButton;
};

// Each callback holds a reference to the caller's flag, so that flag must outlive the popup's
// answer. A size passed to showPopupYesNo has to agree with the lookup beside it: "SMALL" goes
// with yesNoPopup(false), "LARGE" with yesNoPopup(true).
std::vector<OpenPopup> openPopups()
{
    // A function rather than a finished object, so that every showing of the victory sheet gets a
    // fresh result. The gold is set before init runs.
    auto result = [] {
        auto r = std::make_shared<model::battle::BattleResult>();
        r->goldEarned = 12;
        r->init();
        return r;
    };
    return {
        {"small question",
            [](PopupManager& p, bool& a) { p.showPopupYesNo("Go inside?", [&a](bool) { a = true; }, "SMALL"); },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.yesNoPopup(false); }, GamePopupYesNo::BUTTON_YES},
        {"large question",
            [](PopupManager& p, bool& a) {
                p.showPopupYesNo("Another monster stirs in the dark. Fight on?", [&a](bool) { a = true; }, "LARGE");
            },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.yesNoPopup(true); }, GamePopupYesNo::BUTTON_YES},
        {"message", [](PopupManager& p, bool& a) { p.showPopup("A quest is done", [&a] { a = true; }); },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.messagePopup(); }, GamePopup::BUTTON_OK},
        {"amount", [](PopupManager& p, bool& a) { p.showAmount(5, 10, [&a](int) { a = true; }); },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.amountPopup(); }, PopupAmount::BUTTON_YES},
        {"item card",
            [](PopupManager& p, bool& a) {
                p.showItemInfo(Game::itemComponentsManager->generateItemByLevel(2), 1, [&a] { a = true; });
            },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.itemInfoPopup(); }, ItemInfoPopup::BUTTON_CLOSE},
        {"victory sheet", [result](PopupManager& p, bool& a) { p.showVictoryPopup(result(), [&a] { a = true; }); },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.victoryPopup(); }, ResultSheet::BUTTON_OK},
        {"death sheet", [](PopupManager& p, bool& a) { p.showDeath(40, [&a] { a = true; }); },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.deathPopup(); }, ResultSheet::BUTTON_OK},
        {"quest sheet",
            [](PopupManager& p, bool& a) {
                p.showQuestCompletedPopup(std::make_shared<model::quests::MonumentalQuest>(), [&a] { a = true; });
            },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.questCompletedPopup(); }, ResultSheet::BUTTON_OK},
        {"challenge sheet",
            [](PopupManager& p, bool& a) {
                p.showChallengeCompleted(std::make_shared<model::challenges::EscapeChallenge>(), [&a] { a = true; });
            },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.challengeCompletePopup(); }, ResultSheet::BUTTON_OK},
        {"new challenge",
            [](PopupManager& p, bool& a) {
                p.showChallengePopup(std::make_shared<model::challenges::EscapeChallenge>(), [&a] { a = true; });
            },
            [](PopupManager& p) -> std::shared_ptr<DisplayObject> { return p.challengePopup; }, ChallengePopup::BUTTON_YES},
    };
}

}

class ExitQuestionTest : public MapScreenTest {
protected:
    // Puts a dungeon on tile 12, where the throw of 2 in the dungeon test ends.
    std::map<int, int> specialTiles() const override { return {{12, kDungeon}}; }
    static constexpr int kDungeon = -4;

    PopupManager& popups() { return *GameStage::popupManager; }

    // The manager can still hand out the question after it has closed, so one that is off the
    // stage is reported as none. That lets a test check for its absence.
    std::shared_ptr<GamePopupYesNo> exitQuestion()
    {
        auto question = popups().exitQuestion();
        return question && question->stage() ? question : nullptr;
    }

    // Escape, then no, as the player does it.
    void escapeAndSayNo()
    {
        // The question is looked for only after a frame has passed, and the no is a real tap at
        // the button's place, so a tap that leaks through to what lies below would show.
        Game::promtForExit();
        frame();
        ASSERT_TRUE(exitQuestion()) << "no exit question";
        tapObject(exitQuestion()->noButton());
        frame();
    }

    // Gathers the popup's texts into one string, so a before and after comparison notices a change
    // in any of the texts collected.
    static std::string textsOf(const DisplayObject& popup)
    {
        std::string texts;
        collectTexts(popup, texts);
        return texts;
    }
};

TEST_F(ExitQuestionTest, NoLeavesEveryKindOfPopupBelowAnswerable)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    for (const OpenPopup& open : openPopups()) {
        SCOPED_TRACE(open.kind);
        // Declared inside the loop, so each popup starts with its own unanswered flag.
        bool answered = false;
        open.show(popups(), answered);
        frame();
        auto below = open.popup(popups());
        ASSERT_TRUE(below && below->stage());
        // Texts and place are taken from the popup as shown, so the table needs no expected values
        // and what an item card happens to show does not matter.
        const std::string texts = textsOf(*below);
        const Point at = SceneProbe(stage).centreOf(*below);
        auto button = findButton(below, open.answerButton);
        ASSERT_TRUE(button);

        Game::promtForExit();
        frame();
        ASSERT_TRUE(exitQuestion());
        // One lock for the popup below and one for the exit question. The count goes from 2 to 1
        // after the no, and to 0 once the popup itself is answered.
        EXPECT_EQ(popups().modalCount(), 2u);
        // What shows of the popup beside the question takes no tap meanwhile.
        const Rectangle question = exitQuestion()->getBounds(stage.get());
        const Point buttonAt = SceneProbe(stage).centreOf(*button);
        // If the button's centre lies beneath the question, a tap there would land on the question
        // and prove nothing about the popup below, so the check is skipped for that popup.
        if (!question.contains(buttonAt.x, buttonAt.y)) {
            tapObject(button);
            frame();
            EXPECT_FALSE(answered) << "answered from under the exit question";
        }
        tapObject(exitQuestion()->noButton());
        frame();

        EXPECT_FALSE(exitQuestion());
        EXPECT_FALSE(Game::isClosing());
        ASSERT_TRUE(below->stage()) << "the popup below went with the exit question";
        EXPECT_EQ(textsOf(*below), texts);
        // A popup that was closed and shown again, or laid out anew, could have the right texts
        // and still have moved.
        const Point still = SceneProbe(stage).centreOf(*below);
        EXPECT_FLOAT_EQ(still.x, at.x);
        EXPECT_FLOAT_EQ(still.y, at.y);
        EXPECT_FALSE(answered);
        EXPECT_EQ(popups().modalCount(), 1u) << "the popup below holds its own lock";
        EXPECT_TRUE(Game::isLocked());

        // The same button object found before the exit question came up is tapped, so the popup
        // must have kept its button and its callback.
        tapObject(button);
        advance(100);
        EXPECT_TRUE(answered) << "the popup below lost its answer";
        EXPECT_FALSE(below->stage());
        EXPECT_EQ(popups().modalCount(), 0u);
        EXPECT_FALSE(Game::isLocked());
    }
}

TEST_F(ExitQuestionTest, ATileCardStaysUnderTheExitQuestionAndClosesOnTheNextTap)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    advance(400);
    SceneProbe probe(stage);
    probe.tapAt(probe.centreOf(*probe.find("tile11")));
    advance(400);
    ASSERT_TRUE(probe.tryFind("cellInfo"));
    escapeAndSayNo();
    EXPECT_TRUE(probe.tryFind("cellInfo")) << "the tap on no closed the card below";
    EXPECT_TRUE(Game::isLocked());
    // A plain tap on the stage closes the card, which is why the earlier tap on no must not have
    // reached it. Only now may the lock go.
    probe.tapAt({240, 160});
    advance(100);
    EXPECT_FALSE(probe.tryFind("cellInfo"));
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(ExitQuestionTest, PopupsThatComeWhileItIsUpWaitUnderIt)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    // The order is the reverse of the other tests: the exit question is up first and the message
    // arrives second.
    Game::promtForExit();
    bool closed = false;
    popups().showPopup("A quest is done", [&] { closed = true; });
    frame();
    ASSERT_TRUE(exitQuestion());
    // A higher child index is drawn later and so lies on top: the late message must slip in below
    // the exit question instead of covering it.
    EXPECT_GT(stage->getChildIndex(*exitQuestion()), stage->getChildIndex(*popups().messagePopup()));
    tapObject(exitQuestion()->noButton());
    frame();
    ASSERT_TRUE(popups().messagePopup()->stage());
    tapObject(popups().messagePopup()->okButton());
    frame();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(ExitQuestionTest, TheDungeonsQuestionOnTheMapIsStillThereAfterNo)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);  // onto the dungeon at 12
    advance(100);
    ASSERT_EQ(popupsShown().size(), 1u);
    const std::string asked = popupText();
    // The first ten bytes of the localized text are enough to tell that the popup is the dungeon's
    // question. Without this check the test could pass with some other popup.
    ASSERT_NE(asked.find(Utils::getLocalizedString("Smodel_dungeon").substr(0, 10)), std::string::npos) << asked;
    escapeAndSayNo();
    ASSERT_EQ(popupsShown().size(), 1u) << "the dungeon's question is gone";
    EXPECT_EQ(popupText(), asked);
    // Yes must still lead into the dungeon: the map is left, and the model is there to be played.
    answerPopup(true);
    runUntil([] { return GameStage::screenManager->activeScreenName() != "MapScreen"; });
    EXPECT_TRUE(Game::mainModel->dungeonModel) << "the dungeon was dropped";
}

TEST_F(ExitQuestionTest, YesStillLeavesTheGame)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    // Left unanswered on purpose, since a popup waiting below must not keep a yes from closing the
    // game.
    popups().showPopupYesNo("Go inside?", [](bool) {}, "SMALL");
    Game::promtForExit();
    frame();
    ASSERT_TRUE(exitQuestion());
    tapObject(exitQuestion()->yesButton());
    // Closing takes time, so the clock is moved on before checking that the game has not only
    // begun to close but has quit.
    advance(800);
    EXPECT_TRUE(Game::isClosing());
    EXPECT_TRUE(Game::hasQuit());
}
