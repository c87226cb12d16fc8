/*
 * Checks the yes/no question, the plain message and the amount popup by showing them through
 * `popups` and tapping their buttons on an offscreen stage. A show puts the popup on the stage and
 * takes a hold on the game lock; a tap on a closing button takes it off, drops the hold and then
 * calls the callback. Tests look at three things after such steps: the popup's own state, the
 * children of the stage and `Game::isLocked()`. The amount tests build on the same fixture and
 * collect the callback's numbers in `done`.
 */
#include "src/screens/ShellFixture.h"

#include "globals/Utils.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/PopupAmount.h"
#include "objects/shop/Trackbar.h"

using engine::display::SceneProbe;

class GenericPopupsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        writeApp("assets/strings/en_US/names.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<strings><string id="Samount_amount" value="How many?"/><string id="Samount_total" value="Total: {0} gold"/></strings>)");
        // The two texts are written first, so whatever Utils loads after the reset finds them in
        // the file.
        Utils::reset();
    }

    SceneProbe probe{nullptr};
    // Makes a new probe of the current stage at each call but keeps it in one member, so a
    // reference from an earlier call sees the newest probe too.
    SceneProbe& scene()
    {
        probe = SceneProbe(stage);
        return probe;
    }
    // Counts direct children of the stage by type. A screen that a test adds itself is also a
    // SpriteAddedToStage and would be counted with the popups.
    int popupsOnStage() const
    {
        int n = 0;
        for (std::size_t i = 0; i < stage->numChildren(); ++i)
            n += std::dynamic_pointer_cast<SpriteAddedToStage>(stage->getChildAt(i)) != nullptr;
        return n;
    }
};

// An explicit SMALL or LARGE decides by itself. With an empty or unknown size the length decides,
// from 72 letters on: "HUGE" is ignored and the five letters of "Sure?" give the small one.
// Letters are counted, not bytes, or 71 Cyrillic ones would already be large.
TEST_F(GenericPopupsTest, QuestionLayoutByLength)
{
    struct Case {
        std::string message, size;
        bool large;
    };
    std::string cyrillic;
    for (int i = 0; i < 71; ++i)
        cyrillic += "ж";
    const std::vector<Case> cases = {
        {std::string(71, 'a'), "", false},
        {std::string(72, 'a'), "", true},
        {std::string(200, 'a'), "SMALL", false},
        {"Sure?", "LARGE", true},
        {"Sure?", "HUGE", false},
        {cyrillic, "", false},  // 71 letters in 142 bytes
        {cyrillic + "ж", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupManager::isLargeQuestion(c.message, c.size), c.large) << c.message.size() << " " << c.size;

    popups->showPopupYesNo(std::string(72, 'a'), [](bool) {});
    popups->showPopupYesNo("short", [](bool) {});
    // Both must exist before they are compared: two null pointers would also be equal, and the
    // calls below go through them.
    ASSERT_TRUE(popups->yesNoPopup(true) && popups->yesNoPopup(false));
    EXPECT_NE(popups->yesNoPopup(true), popups->yesNoPopup(false)) << "two kept instances";
    EXPECT_TRUE(popups->yesNoPopup(true)->isLarge());
    EXPECT_FALSE(popups->yesNoPopup(false)->isLarge());
}

// A question too long for the short box is drawn with a smaller font instead of running into the
// buttons. The effective size differs from the nominal one just when that shrinking took place.
TEST_F(GenericPopupsTest, SmallQuestionStaysAboveItsButtons)
{
    const std::string dir = fixtures::freshDir("popup-font");
    fixtures::writeBoxFont(dir, "box");
    // The box font stands under the name the popup asks for, so that text has measurable glyphs.
    // The registry outlives the test, hence the unregistering at the end.
    engine::display::BitmapFont::registerFont(
        engine::display::BitmapFont::fromFiles(dir + "/box.png", dir + "/box.xml"), Assets::FontRumpelName);
    struct Case {
        std::string message;
        bool keepsItsSize;
    };
    // 69 letters of Russian wrap to three lines at full size, more than the short box holds.
    for (const Case& c : {Case{"Вы точно хотите продать этот предмет торговцу за полцены сейчас же?!!", false},
             Case{"Выйти из игры?", true}}) {
        popups->showPopupYesNo(c.message, [](bool) {});
        auto popup = popups->yesNoPopup(false);
        ASSERT_TRUE(popup);
        auto text = popup->textField();
        EXPECT_EQ(text->effectiveFontSize() == text->fontSize(), c.keepsItsSize) << c.message;
        // The text bounds are relative to the field, so the field's own y is added before
        // comparing with the button.
        const float textBottom = text->y() + text->textBounds().bottom();
        EXPECT_LE(textBottom, popup->yesButton()->y()) << c.message;
    }
    engine::display::BitmapFont::unregisterFont(Assets::FontRumpelName);
}

// The stage centre is (240, 160), and half of each popup's size is taken off it: 360 by 250 for
// the large question, 360 by 125 for the small one, 310 by 220 for the amount. The very first show
// is checked, when the popup has only just been built and a size read too early would misplace it.
TEST_F(GenericPopupsTest, FirstShowIsCentredByTheRealSize)
{
    popups->showPopupYesNo(std::string(80, 'a'), [](bool) {});
    auto large = popups->yesNoPopup(true);
    EXPECT_FLOAT_EQ(large->x(), 240 - 180);
    EXPECT_FLOAT_EQ(large->y(), 160 - 125);
    popups->showPopupYesNo("Sure?", [](bool) {});
    auto small = popups->yesNoPopup(false);
    EXPECT_FLOAT_EQ(small->x(), 240 - 180);
    EXPECT_FLOAT_EQ(small->y(), 160 - 62.5f);
    popups->showAmount(3, 10);
    EXPECT_FLOAT_EQ(popups->amountPopup()->x(), 240 - 155);
    EXPECT_FLOAT_EQ(popups->amountPopup()->y(), 160 - 110);
}

// The lock has to be off by the time the callback runs, so that the callback may start something
// that needs the game unlocked or takes a lock of its own. The lock's state is therefore recorded
// inside the callback, not after it.
TEST_F(GenericPopupsTest, AnswerUnlocksBeforeTheCallbackAndCallsOnce)
{
    std::vector<std::pair<bool, bool>> answers;  // answer, lock at the time
    popups->showPopupYesNo("Sure?", [&](bool yes) { answers.push_back({yes, Game::isLocked()}); });
    EXPECT_TRUE(Game::isLocked());
    auto& probe = scene();
    probe.tap("BUTTON_NO");
    EXPECT_FALSE(probe.tryFind("BUTTON_NO")) << "off the stage";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_FALSE(answers[0].second);
    EXPECT_FALSE(onStage(popups->yesNoPopup(false)));
    // One tap gives exactly one click; a second handler on the button would show here as a second
    // entry.
    EXPECT_EQ(effects, std::vector<std::string>{"click"});

    // A callback that asks again keeps the lock on.
    popups->showPopupYesNo("Sure?", [&](bool) { popups->showPopup("Then go"); });
    probe.tap("BUTTON_YES");
    EXPECT_TRUE(Game::isLocked());
    EXPECT_TRUE(onStage(popups->messagePopup()));
}

// The message popup is a single kept instance. Showing it again while it is up adds neither a
// second child nor a second hold, and the first callback is dropped without being called.
TEST_F(GenericPopupsTest, SecondShowReplacesTextAndCallback)
{
    std::vector<int> closed;
    popups->showPopup("first", [&] { closed.push_back(1); });
    popups->showPopup("second", [&] { closed.push_back(2); });
    EXPECT_EQ(popupsOnStage(), 1);
    EXPECT_EQ(popups->messagePopup()->textField()->text(), "second");
    scene().tap("BUTTON_OK");
    EXPECT_EQ(closed, std::vector<int>{2});
    EXPECT_FALSE(Game::isLocked());
}

// An ordinary button is disabled by the lock, yet the popup's own OK must answer under that same
// lock, or nothing could ever release it.
TEST_F(GenericPopupsTest, MessageOkWorksOverLockedScreenButtons)
{
    auto screen = std::make_shared<SpriteAddedToStage>();
    stage->addChild(screen);
    auto button = screen->addButton("controls/button_shop", 0, 0, 1, "screenButton");
    popups->showPopup("Locked below");
    EXPECT_FALSE(button->enabled());
    bool closed = false;
    popups->showPopup("Locked below", [&] { closed = true; });
    scene().tap("BUTTON_OK");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(button->enabled());
}

class AmountPopupTest : public GenericPopupsTest {
protected:
    // Opens the popup for 1 to `largest` pieces at `cost` each and runs one frame before a test
    // reads it. Answers from several shows in one test pile up in `done`.
    std::shared_ptr<PopupAmount> show(unsigned largest, double cost)
    {
        popups->showAmount(largest, cost, [this](int amount) { done.push_back(amount); });
        frames(1);
        return popups->amountPopup();
    }
    void press(const std::string& button) { scene().tap(button); }
    std::string amountText() { return popups->amountPopup()->amountText()->text(); }
    std::string totalText() { return popups->amountPopup()->totalText()->text(); }

    // Drags the slider's knob by `dx` stage points.
    void dragKnob(float dx)
    {
        auto knob = popups->amountPopup()->trackbar()->knob();
        auto& probe = scene();
        // The start is read from where the knob is now, so drags in a row add up rather than
        // starting again from the left end.
        auto from = probe.centreOf(*knob);
        probe.press(from);
        probe.move({from.x + dx / 2, from.y});
        probe.move({from.x + dx, from.y});
        probe.release({from.x + dx, from.y});
    }

    // What the callback received, in order: the chosen amount for yes, -1 for the corner button.
    std::vector<int> done;
};

// With a largest amount of 3 the third plus changes nothing, and three minuses from 3 go 2, 1, 1.
// The slider stands at amount over largest, so 1 of 3 is a third and not zero.
TEST_F(AmountPopupTest, PlusAndMinusStayWithinBounds)
{
    show(3, 10);
    EXPECT_EQ(amountText(), "1");
    EXPECT_EQ(totalText(), "Total: 10 gold");
    press("BUTTON_PLUS");
    press("BUTTON_PLUS");
    EXPECT_EQ(amountText(), "3");
    EXPECT_EQ(totalText(), "Total: 30 gold");
    press("BUTTON_PLUS");
    EXPECT_EQ(amountText(), "3");
    for (int i = 0; i < 3; ++i)
        press("BUTTON_MINUS");
    EXPECT_EQ(amountText(), "1");
    EXPECT_DOUBLE_EQ(popups->amountPopup()->trackbar()->value(), 1.0 / 3);

    // Values outside 1 to 3 are ignored, not clamped: a clamped 4 would have left the amount at 3.
    popups->amountPopup()->setAmount(0);
    popups->amountPopup()->setAmount(4);
    EXPECT_EQ(popups->amountPopup()->amount(), 1);
}

TEST_F(AmountPopupTest, YesGivesTheAmountAndTheCornerMinusOne)
{
    show(5, 2);
    press("BUTTON_PLUS");
    press("BUTTON_YES");
    EXPECT_EQ(done, std::vector<int>{2});
    EXPECT_FALSE(Game::isLocked());
    show(5, 2);
    press("BUTTON_CLOSE");
    EXPECT_EQ(done, (std::vector<int>{2, -1}));
    EXPECT_FALSE(onStage(popups->amountPopup()));
}

// The slider may stand at 0 while the amount is held at 1, so the two are checked separately.
TEST_F(AmountPopupTest, DragMovesInHundredthsAndNeverBelowOne)
{
    auto popup = show(250, 1);
    dragKnob(-200);
    EXPECT_EQ(amountText(), "1");
    EXPECT_DOUBLE_EQ(popup->trackbar()->value(), 0);
    // 10 stage points move the knob 20 grid units of 277.5: 0.07 of the range.
    dragKnob(10);
    // 20 / 277.5 is 0.072, which snaps to 0.07.
    EXPECT_DOUBLE_EQ(popup->trackbar()->value(), 0.07);
    EXPECT_EQ(amountText(), "18");  // round(0.07 * 250) = 17.5 -> 18
    press("BUTTON_PLUS");
    EXPECT_EQ(amountText(), "19");
    // A drag far past the end stops the knob at 277.5, where the value is 1 and the amount is the
    // whole 250. The fill reaches 20 units beyond the knob's x.
    dragKnob(500);
    EXPECT_EQ(amountText(), "250");
    EXPECT_FLOAT_EQ(popup->trackbar()->knob()->x(), 277.5f);
    EXPECT_FLOAT_EQ(popup->trackbar()->fillClipWidth(), 297.5f);
}

// The amount is 1 and the bound 4 on both shows; just the price differs. A total refreshed only
// when the amount changes would still read 10.
TEST_F(AmountPopupTest, ReopenedForAnotherItemShowsItsTotalAtOnce)
{
    show(4, 10);
    press("BUTTON_CLOSE");
    show(4, 25);
    EXPECT_EQ(totalText(), "Total: 25 gold");
    popups->disposeAmount();
    // Disposing forgets the instance, and the next show builds a new one that starts at 1 again.
    EXPECT_FALSE(popups->amountPopup());
    show(4, 25);
    EXPECT_EQ(amountText(), "1");
}

TEST_F(AmountPopupTest, DroppedWhileOpenItLeavesTheStageAndGivesTheButtonsBack)
{
    show(4, 10);
    // Keeps the popup alive past the disposal, so its absence from the stage can still be checked.
    auto open = popups->amountPopup();
    EXPECT_TRUE(Game::isLocked());
    popups->disposeAmount();
    EXPECT_FALSE(onStage(open));
    EXPECT_FALSE(Game::isLocked());
    EXPECT_EQ(popups->modalCount(), 0u);
}

// Each open modal keeps its own hold, and so does the screen. The game unlocks when the last hold
// goes, whichever order they were taken in.
TEST_F(GenericPopupsTest, TheScreenStaysLockedUntilTheLastModalCloses)
{
    auto screen = std::make_shared<SpriteAddedToStage>();
    stage->addChild(screen);
    auto button = screen->addButton("controls/button_shop", 0, 0, 1, "screenButton");
    struct Case {
        const char* story;
        bool screenHolds;  // the screen holds a lock of its own (a walk, a banner)
        bool questionFirst;
    };
    for (const Case& c : {Case{"question over a message", false, false}, Case{"message over a question", false, true},
             Case{"both over a walking screen", true, false}}) {
        // In the first two cases this lock is empty, and releasing it at the end of the round must
        // change nothing.
        InputLock walk = c.screenHolds ? InputLock::take() : InputLock();
        bool answered = false, closed = false;
        if (c.questionFirst)
            popups->showPopupYesNo("Enter the lair?", [&](bool) { answered = true; });
        popups->showPopup("A quest is done", [&] { closed = true; });
        if (!c.questionFirst)
            popups->showPopupYesNo("Enter the lair?", [&](bool) { answered = true; });
        EXPECT_EQ(popups->modalCount(), 2u) << c.story;

        // The one on top is answered first; the other still holds the screen.
        scene().tap(c.questionFirst ? "BUTTON_OK" : "BUTTON_NO");
        // Exactly one of the two callbacks has run: the one of the popup that was tapped.
        EXPECT_NE(answered, closed) << c.story;
        EXPECT_TRUE(Game::isLocked()) << c.story;
        EXPECT_FALSE(button->enabled()) << c.story;
        scene().tap(c.questionFirst ? "BUTTON_NO" : "BUTTON_OK");
        EXPECT_TRUE(answered && closed) << c.story;
        EXPECT_EQ(Game::isLocked(), c.screenHolds) << c.story;
        EXPECT_EQ(button->enabled(), !c.screenHolds) << c.story;
        walk.release();
        EXPECT_TRUE(button->enabled()) << c.story;
    }
    // Shown twice while up: one hold, dropped by the one answer.
    popups->showPopup("Once");
    popups->showPopup("Twice");
    scene().tap("BUTTON_OK");
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(GenericPopupsTest, AFailedFirstBuildIsBuiltAgainAtTheNextShow)
{
    // An apology before the controls atlas is in: nothing shown, nothing locked.
    auto controls = Assets::_assets->getTextureAtlas("controls");
    ASSERT_TRUE(controls);
    Assets::_assets->removeTextureAtlas("controls", false);
    popups->showPopup("Sorry");
    popups->showPopupYesNo("Sure?", [](bool) {});
    EXPECT_EQ(popupsOnStage(), 0);
    EXPECT_FALSE(Game::isLocked());
    ASSERT_TRUE(popups->messagePopup());
    // An object that kept some children from the failed build could be taken for a finished one at
    // the next show and appear without its text or button.
    EXPECT_EQ(popups->messagePopup()->numChildren(), 0u) << "nothing half-built is kept";

    Assets::_assets->addTextureAtlas("controls", controls);
    bool closed = false;
    popups->showPopup("Sorry", [&] { closed = true; });
    ASSERT_TRUE(popups->messagePopup()->textField());
    EXPECT_EQ(popups->messagePopup()->textField()->text(), "Sorry");
    EXPECT_TRUE(onStage(popups->messagePopup()));
    EXPECT_TRUE(Game::isLocked());
    scene().tap("BUTTON_OK");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Game::isLocked());
}
