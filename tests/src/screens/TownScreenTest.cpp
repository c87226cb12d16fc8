/*
 * Drives a real TownScreen through taps and advanced time, checking the healer's bargain, the
 * stranger's talk, the buttons without a building and the fit of words in their bubbles. Tests set
 * the player's look, health or gold first, then enter the town, because the screen is to be met in
 * that state. Speech holds the game lock while it runs, so a test waits for silence before it taps
 * a button or starts another exchange. Bubble checks read the armature's bones at fixed moments of
 * an exchange, counted from its start.
 */
#include "QuestScreensFixture.h"

#include "common/Helper.h"
#include "engine/core/Random.h"
#include "globals/Utils.h"
#include "mechanics/CommonMechanics.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/town/TownInterface.h"
#include "objects/town/TownSpeech.h"
#include "screens/TownScreen.h"
#include "support/TextFit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

class TownScreenTest : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        // The quest screens' fixture stands a plain screen in for the town: the real one here.
        GameStage::screenManager->registerScreen("TownScreen",
            [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<TownScreen>()); });
        // A fixed seed makes draws through engine::Random repeat from run to run, so a failure can
        // be reproduced.
        engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    }

    std::shared_ptr<TownScreen> showTown() { return show<TownScreen>(); }

    // Finds the button by its child name and taps it like a player would, so the press is subject
    // to the game lock. The name must belong to a child of the bar.
    void pressTownButton(const TownScreen& town, const std::string& name)
    {
        tap(town.buttons()->getChildByName(name));
    }

    // Runs frames until the stranger's exchange has ended.
    void waitForSilence(const TownScreen& town)
    {
        runUntil([&] { return !town.speech()->isSpeaking(); });
    }

    static bool contains(const std::vector<std::string>& list, const std::string& text)
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }

    // The picture a bone of the bubbles' armature shows to the player now, or null.
    static std::shared_ptr<engine::display::Image> shownOn(TownSpeech& speech, const char* bone)
    {
        // The cast gives null both for an empty bone and for a display that is not an image. The
        // bone itself must exist in the armature, since it is used directly.
        auto image = std::dynamic_pointer_cast<engine::display::Image>(speech.getBone(bone)->display());
        // A picture counts only if it is still alive, has a texture and passes the visibility
        // check; a bone may hold an image that the player cannot see at that moment.
        if (!image || image->isDisposed() || !image->texture() || !textfit::isShown(*image))
            return nullptr;
        return image;
    }
};

// The moments of an exchange, from its start, when each bubble stands whole.
constexpr double kHeroBubbleMs = 1200, kStrangerBubbleMs = 4000;

TEST_F(TownScreenTest, TheHeroStandsDressedOnTheSquareBesideTheStranger)
{
    auto town = showTown();
    ASSERT_TRUE(town);
    ASSERT_TRUE(town->hero());
    EXPECT_TRUE((town->hero())->stage() == stage.get());
    EXPECT_FLOAT_EQ(town->hero()->scaleX(), 0.9f);
    EXPECT_EQ(town->hero()->currentMovement(), "STANDING_TOWN");
    // Heights are compared only after two seconds, since both figures are still moving into place
    // before that.
    advance(2000);  // the rise is over
    EXPECT_FLOAT_EQ(town->hero()->y(), TownScreen::kHeroY);
    EXPECT_FLOAT_EQ(town->stranger()->y(), TownScreen::kStrangerY);
}

// One row of the healer's table: the player's state on arrival, the reply given and the message
// that must remain at the end.
struct HealCase {
    const char* name;
    double healthLost;     // below the hero's maximum
    bool strengthDebuff;
    // Relative to the price, so that the rows hold whatever the price is: -1 is one gold short, 0
    // is exactly enough.
    int goldAgainstPrice;  // the player's gold minus the price
    int answer;            // -1 no question expected, 0 no, 1 yes
    const char* message;   // the message shown last, "" none
};

// Joins the town fixture with the table's rows; gtest builds a new fixture for each row, so gold,
// wounds and effects are set up afresh.
class TownHealerTest : public TownScreenTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(TownHealerTest, TheHealerAsksOnlyWhenThereIsSomethingToHealAndGoldToPay)
{
    const auto& c = GetParam();
    auto& player = *Game::player;
    auto hero = player.hero();
    // Starts from full health so that healthLost is measured from the maximum and not from
    // whatever the fixture left.
    hero->resetHealth();
    hero->health -= c.healthLost;
    if (c.strengthDebuff)
        player.effects.push_back(std::make_shared<model::Effect>(model::EffectTypes::StrengthDown, 4, 3));
    // Read after the wounds and the effect are in place, so the price belongs to the state the
    // healer will meet.
    const double price = mechanics::CommonMechanics::getHealGold();
    // The sum is made in signed int so that a negative offset works: with a price of 20 and -1 the
    // player gets 19. The total must not be below zero before the cast.
    player.gold = unsigned(int(price) + c.goldAgainstPrice);
    const unsigned goldBefore = player.gold;
    const double healthBefore = hero->health;
    const auto effectsBefore = player.effects.size();

    auto town = showTown();
    ASSERT_TRUE(town);
    waitForSilence(*town);
    // Taken just before the press, because entering the town might already have stored something;
    // a refusal must leave this answer unchanged.
    const bool savedBefore = inStorage(globals::SaveData::fileName);
    pressTownButton(*town, TownInterface::BUTTON_HEALING);

    // With -1 the healer must settle the matter by a message alone, either because nothing needs
    // healing or because the gold falls short.
    if (c.answer < 0) {
        EXPECT_FALSE(shownQuestion());
    } else {
        ASSERT_TRUE(shownQuestion());
        EXPECT_EQ(shownQuestion()->textField()->text(),
            Utils::subtituteLocalized("Stown_healing_cost", Helper::formatNumber(price)));
        answer(c.answer == 1);
    }
    // Three cases: no message expected, the shortage text with the price filled in, or a plain
    // localized text. The shortage text is compared with its number, so a wrong price in it fails
    // too.
    const std::string expected = !*c.message ? ""
        : std::string(c.message) == "Stown_not_enough_gold"
        ? Utils::subtituteLocalized(c.message, Helper::formatNumber(price))
        : Utils::getLocalizedString(c.message);
    EXPECT_EQ(shownMessageText(), expected);

    // Only a yes may change anything: it takes the price, restores health, removes debuffs and
    // leaves a save. The other rows must keep gold, health, effects and storage as they were.
    if (c.answer == 1) {
        EXPECT_EQ(player.gold, goldBefore - unsigned(price));
        EXPECT_DOUBLE_EQ(hero->health, hero->actualMaxHealth());
        EXPECT_FALSE(player.hasDebuffs());
        EXPECT_TRUE(inStorage(globals::SaveData::fileName));
    } else {
        EXPECT_EQ(player.gold, goldBefore);
        EXPECT_DOUBLE_EQ(hero->health, healthBefore);
        EXPECT_EQ(player.effects.size(), effectsBefore);
        EXPECT_EQ(inStorage(globals::SaveData::fileName), savedBefore);
    }
}

// The rows sit on the edges. FullWithADebuff has full health yet is asked, so a debuff alone is
// enough to heal. ExactGoldAnsweredNo has an offset of 0 and is still asked, so gold equal to the
// price suffices. The name field becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, TownHealerTest,
    ::testing::Values(HealCase{"FullAndClean", 0, false, 50, -1, "Stown_healthy"},
        HealCase{"FullWithADebuff", 0, true, 50, 1, "Stown_wounds_healed"},
        HealCase{"OneGoldShort", 10, false, -1, -1, "Stown_not_enough_gold"},
        HealCase{"ExactGoldAnsweredNo", 10, false, 0, 0, ""},
        HealCase{"WoundedAnsweredYes", 10, false, 5, 1, "Stown_wounds_healed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TownScreenTest, OnlyAStrangeLookIsGreetedOnceAHundredMillisecondsIn)
{
    for (const char* look : {"", "skeleton", "reaper"}) {
        SCOPED_TRACE(look);
        Game::player->skinName = look;
        // Activated by hand so that the wait below can stop at the first moment the switch is
        // done, before the greeting's delay has run out.
        GameStage::screenManager->activateScreen<TownScreen>();
        runUntil([] {
            auto town = std::dynamic_pointer_cast<TownScreen>(GameStage::screenManager->activeScreen());
            return town && town->speech() && !GameStage::screenManager->isSwitching();
        });
        auto town = std::dynamic_pointer_cast<TownScreen>(GameStage::screenManager->activeScreen());
        ASSERT_TRUE(town);
        // Built the moment the switch completes: the greeting waits its 100 ms.
        EXPECT_FALSE(town->speech()->isSpeaking());
        // Long enough to pass the 100 ms delay, short enough to catch the greeting while it is
        // still being spoken.
        advance(150);
        const std::string greeting = town->speech()->hoodedManText();
        if (!*look) {
            EXPECT_TRUE(town->speech()->greetings().empty());
            EXPECT_FALSE(town->speech()->isSpeaking());
            EXPECT_FALSE(Game::isLocked());
        } else {
            ASSERT_TRUE(town->speech()->isSpeaking());
            EXPECT_TRUE(contains(town->speech()->greetings(), greeting));
            // Greetings and everyday replies must stay distinct, otherwise an ordinary reply could
            // pass for a greeting here.
            EXPECT_FALSE(contains(town->speech()->hoodedManPhrases(), greeting));
            EXPECT_EQ(town->speech()->heroText(), "");
            EXPECT_TRUE(Game::isLocked());
            waitForSilence(*town);
            EXPECT_FALSE(Game::isLocked());
            EXPECT_FALSE(town->lastArticulation().empty()) << "the stranger moves as he speaks";
        }
        // Three more seconds of quiet show that the greeting is not repeated while the player
        // stays.
        advance(3000);
        EXPECT_FALSE(town->speech()->isSpeaking()) << "one greeting per visit";
        // Leaves the town before the next look; otherwise the wait at the top of the loop could
        // find the old town still active and accept it.
        GameStage::screenManager->activateScreen<QuestsScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
}

TEST_F(TownScreenTest, NoSpeechStartsUnderAnotherAndTheButtonsWaitForItsEnd)
{
    auto town = showTown();
    ASSERT_TRUE(town);
    waitForSilence(*town);
    tap(town->stranger());
    ASSERT_TRUE(town->speech()->isSpeaking());
    // Copies of both texts, kept to show that the taps below do not replace the phrases being
    // spoken.
    const std::string hero = town->speech()->heroText();
    const std::string stranger = town->speech()->hoodedManText();
    EXPECT_TRUE(contains(town->speech()->heroPhrases(), hero));
    EXPECT_TRUE(contains(town->speech()->hoodedManPhrases(), stranger));
    EXPECT_TRUE(Game::isLocked());

    // Under the speech: a touch on the stranger and the healer's button do nothing.
    tap(town->stranger());
    pressTownButton(*town, TownInterface::BUTTON_HEALING);
    EXPECT_EQ(town->speech()->heroText(), hero);
    EXPECT_EQ(town->speech()->hoodedManText(), stranger);
    EXPECT_FALSE(shownMessage());

    waitForSilence(*town);
    EXPECT_FALSE(Game::isLocked());
    tap(town->stranger());
    EXPECT_TRUE(town->speech()->isSpeaking()) << "a new exchange after the last one ended";
    EXPECT_TRUE(contains(town->speech()->heroPhrases(), town->speech()->heroText()));
}

TEST_F(TownScreenTest, ASpeechWhoseMovementCannotPlayTakesNoLock)
{
    // The bubbles' armature without its movement: nothing would ever end the exchange.
    // Written beside the test's saves, never into the shared application folder.
    const auto file = storageDir / "mute_phrases.xml";
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner scope closes the stream, so the whole file is on disk before the factory
        // parses it.
        std::ofstream out(file);
        // Keeps the armature name and the bones the speech looks for, but offers only a movement
        // called OTHER, so the armature builds while the exchange has nothing to play.
        out << R"(<dataset name="mute_phrases" atlas="mute_phrases_atlas">
  <armature name="town_phrases"><bone name="root"/><bone name="hero_speech" parent="root"/>
    <bone name="hodeed_man_speech" parent="root"/>
    <animation name="OTHER" duration="1" loop="1"/>
  </armature>
</dataset>
)";
    }
    Assets::factory->parseDataSet(file.string());
    auto speech = std::make_shared<TownSpeech>();
    ASSERT_TRUE(speech->armature()) << "the fixture's armature must build";
    stage->addChild(speech);
    // The call must be refused at once. A lock taken here would stay, because it is the end of the
    // movement that would release it.
    speech->speak("- Hello?", "- Go away.", [] {});
    EXPECT_FALSE(speech->isSpeaking());
    EXPECT_FALSE(Game::isLocked());
    // Checks again later, so that a lock taken with a delay would also be noticed.
    advance(3000);
    EXPECT_FALSE(Game::isLocked());
    // The speech was put on the stage directly and not by a screen, so the test takes it off and
    // disposes of it itself.
    speech->removeFromParent();
    speech->dispose();
}

TEST_F(TownScreenTest, TheUnbuiltBuildingsSayComingSoon)
{
    auto town = showTown();
    ASSERT_TRUE(town);
    waitForSilence(*town);
    int unnamed = 0;
    for (const auto& child : town->buttons()->children()) {
        // Buttons without a building have no name or just "button"; a child with another name
        // leads somewhere and is skipped.
        if (!child->name().empty() && child->name() != "button")
            continue;
        if (!dynamic_cast<engine::display::Button*>(child.get()))
            continue;
        ++unnamed;
        tap(child);
        EXPECT_EQ(shownMessageText(), Utils::getLocalizedString("Smsg_coming_soon"));
        // Closed before the next tap, so that each button has to bring up its own message.
        closeMessage();
    }
    // Without this count the test would pass even if the loop had matched no button.
    EXPECT_EQ(unnamed, 2);
}

// A bubble's body is its picture but for the rim and the tail: the words stand in it.
TEST_F(TownScreenTest, EveryPhraseStandsInsideItsBubbleForEveryLookAndLanguage)
{
    using engine::display::Rectangle;
    // In the speech's own coordinates. A picture of 200 by 100 at (0, 0) leaves a body from (12,
    // 12) to (188, 68): the rim on the left, top and right, and the 32 of the tail at the bottom.
    const float rim = 12, tail = 32;
    auto expectInside = [&](TownSpeech& speech, const char* bubbleBone, const char* wordsBone,
                            const std::string& phrase, bool hero) {
        auto bubble = shownOn(speech, bubbleBone);
        auto words = shownOn(speech, wordsBone);
        // A fatal check leaves only this lambda, so the remaining phrases are still tried.
        ASSERT_TRUE(bubble && words) << phrase << ": the bubble or its words are not shown";
        Rectangle picture = bubble->getBounds(&speech);
        const Rectangle body{picture.x + rim, picture.y + rim, picture.width - 2 * rim, picture.height - rim - tail};
        // Takes the extent of the words within their field and carries it through the shown
        // picture's matrix into the speech's space, where the bubble's body is measured too.
        const Rectangle text = words->transformationMatrixTo(&speech).applyToRect(
            TownSpeech::phraseField(phrase, hero)->textBounds());
        EXPECT_FALSE(text.isEmpty()) << phrase;
        EXPECT_TRUE(text.x >= body.x && text.y >= body.y && text.right() <= body.right()
            && text.bottom() <= body.bottom())
            << phrase << " [" << Game::userSettings->locale << "]: words at (" << text.x << ", " << text.y << ") - ("
            << text.right() << ", " << text.bottom() << "), bubble body (" << body.x << ", " << body.y << ") - ("
            << body.right() << ", " << body.bottom() << ")";
    };
    for (const char* locale : {"en-US", "ru-RU"}) {
        Game::userSettings->locale = locale;
        for (const char* look : {"", "skeleton", "reaper"}) {
            SCOPED_TRACE(std::string(locale) + " look '" + look + "'");
            Game::player->skinName = look;
            auto town = showTown();
            ASSERT_TRUE(town);
            waitForSilence(*town);
            auto& speech = *town->speech();
            std::vector<std::string> strangerPhrases = speech.hoodedManPhrases();
            strangerPhrases.insert(strangerPhrases.end(), speech.greetings().begin(), speech.greetings().end());
            const auto& heroPhrases = speech.heroPhrases();
            // Both sizes serve as divisors below, so neither list may be empty.
            ASSERT_FALSE(heroPhrases.empty() || strangerPhrases.empty());
            // Runs to the longer list and wraps the shorter one: 3 hero phrases against 5 of the
            // stranger's give hero indices 0, 1, 2, 0, 1, so no phrase is left out.
            for (std::size_t i = 0; i < std::max(heroPhrases.size(), strangerPhrases.size()); ++i) {
                const std::string& hero = heroPhrases[i % heroPhrases.size()];
                const std::string& stranger = strangerPhrases[i % strangerPhrases.size()];
                // Speaks directly instead of tapping the stranger, since a tap would leave the
                // choice of phrases to the screen.
                speech.speak(hero, stranger, {});
                advance(kHeroBubbleMs);
                expectInside(speech, TownSpeech::BONE_HERO_BUBBLE, TownSpeech::BONE_HERO, hero, true);
                // Advances only the remainder, 2800 ms, to reach 4000 ms from the start of the
                // exchange.
                advance(kStrangerBubbleMs - kHeroBubbleMs);
                expectInside(speech, TownSpeech::BONE_HOODED_MAN_BUBBLE, TownSpeech::BONE_HOODED_MAN, stranger, false);
                // A new speech does not start under a running one, so the next pair has to wait
                // for this one's end.
                waitForSilence(*town);
            }
        }
    }
    Game::player->skinName = "";
}

// Exchange after exchange, both bubbles come with their words, and between exchanges
// no bubble shows at all; a greeting without the hero's words leaves his bubble whole.
TEST_F(TownScreenTest, EveryLaterTapShowsBothBubblesWithTheirWordsAndNothingBetween)
{
    for (const char* look : {"", "skeleton"}) {
        SCOPED_TRACE(std::string("look '") + look + "'");
        Game::player->skinName = look;
        auto town = showTown();
        ASSERT_TRUE(town);
        waitForSilence(*town);
        auto& speech = *town->speech();
        for (int exchange = 1; exchange <= 3; ++exchange) {
            SCOPED_TRACE("exchange " + std::to_string(exchange));
            int bubbleMoments = 0;
            // Samples 28 times at 250 ms, 7 seconds in all, so a bubble that flashes up between
            // exchanges is caught and not just one present at the end.
            for (int quarter = 0; quarter < 28; ++quarter) {
                advance(250);
                bubbleMoments += shownOn(speech, TownSpeech::BONE_HERO_BUBBLE) || shownOn(speech, TownSpeech::BONE_HOODED_MAN_BUBBLE);
            }
            EXPECT_EQ(bubbleMoments, 0) << "quarter seconds of the 7 s after the last exchange with a bubble shown";
            tap(town->stranger());
            ASSERT_TRUE(speech.isSpeaking());
            // Looks at 1100 ms after the tap for the hero and, 2800 ms later, at 3900 ms for the
            // stranger.
            advance(kHeroBubbleMs - 100);
            EXPECT_TRUE(shownOn(speech, TownSpeech::BONE_HERO_BUBBLE)) << "the hero's bubble";
            EXPECT_TRUE(shownOn(speech, TownSpeech::BONE_HERO)) << "the hero's words";
            advance(kStrangerBubbleMs - kHeroBubbleMs);
            EXPECT_TRUE(shownOn(speech, TownSpeech::BONE_HOODED_MAN_BUBBLE)) << "the stranger's bubble";
            EXPECT_TRUE(shownOn(speech, TownSpeech::BONE_HOODED_MAN)) << "the stranger's words";
            waitForSilence(*town);
        }
    }
    Game::player->skinName = "";
}
