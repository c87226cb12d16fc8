// One map turn on the real screen: the tile's news in order, the battle banner, the
// teleport, the merchant, the lair, the rest, the walk music.
#include "MapFixture.h"

#include "base/BaseScreen.h"
#include "common/sound/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/io/File.h"
#include "globals/InputLock.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/MapUpdateResult.h"
#include "model/battle/BattleModel.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/MapTileModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/MonumentalQuest.h"
#include "objects/map/DayNight.h"
#include "objects/map/MapShieldScroll.h"
#include "objects/map/PrepareForBattleTransition.h"
#include "objects/map/SleepPopup.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/ChallengePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "screens/MainMenuScreen.h"
#include "../common/sound/SoundTestSupport.h"

using namespace engine::display;
using objects::map::Interface;
using objects::map::MapShieldScroll;

namespace {

// Where a battle leads in these tests: a bare screen that keeps its battle.
class BattleStandIn : public BaseScreen {
public:
    // Takes over the battle it is handed and keeps it alive, so a test can still ask which monster
    // was to be fought.
    explicit BattleStandIn(std::shared_ptr<model::battle::BattleModel> battle) : battle(std::move(battle)) {}
    std::shared_ptr<model::battle::BattleModel> battle;
};

}

// Lets a turn run from the throw to the first moment of a battle without building the real battle
// screen. Special tiles stand at fixed places, and most tests begin two tiles before one and throw
// a 2.
class MapTurnTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        ScreenManager::makeBattleScreen = [](std::shared_ptr<model::battle::BattleModel> battle) {
            return std::static_pointer_cast<BaseScreen>(std::make_shared<BattleStandIn>(std::move(battle)));
        };
    }

    // The hero starts at 10, so a throw of 2 meets the teleport at 12. The lair at 380 lies far
    // off because its tile also completes a story quest.
    std::map<int, int> specialTiles() const override
    {
        return {{12, kTeleportRight}, {14, kMerchant}, {16, kLair}, {18, kDayNight}, {20, kTown}, {380, kLair}};
    }

    // Null while any other screen is active, which lets it serve both as the question "has the
    // battle come" and as the way to that battle.
    std::shared_ptr<BattleStandIn> battleShown() const
    {
        return std::dynamic_pointer_cast<BattleStandIn>(GameStage::screenManager->activeScreen());
    }

    // Plays the banner through to the battle screen.
    void runToBattle() { runUntil([&] { return battleShown() != nullptr; }, 15000); }

    // Nothing on the map answers: the die, the rest button.
    void expectMapDead(const std::shared_ptr<MapScreen>& map, const std::string& when)
    {
        // A throw that was accepted moves the position at the tap itself, so comparing it right
        // afterwards is enough. The rest button counts as dead when it is hidden or disabled; it
        // need not be both.
        const unsigned before = Game::player->globalPosition;
        tapObject(map->cube());
        EXPECT_EQ(Game::player->globalPosition, before) << "the die answered " << when;
        EXPECT_FALSE(map->hud()->buttonRest()->enabled() && map->hud()->buttonRest()->visible())
            << "the rest button is live " << when;
    }
};

TEST_F(MapTurnTest, ATilesNewsComesOneAtATimeInItsOrderAndOnlyWhenThereIsSome)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    // The result is filled by hand and given straight to the map, without a throw, so every sort
    // of news is present at once and only the order of showing is tested.
    auto result = std::make_shared<model::MapUpdateResult>();
    result->challenge = std::make_shared<model::challenges::EscapeChallenge>();
    auto anyMonsters = std::make_shared<model::quests::KillAnyMonstersQuest>();
    anyMonsters->count = 8;
    auto monumental = std::make_shared<model::quests::MonumentalQuest>();
    result->completedQuests = {anyMonsters, monumental};
    result->completedChallenges = {std::make_shared<model::challenges::StayAliveChallenge>()};
    result->message = "The road bends north.";
    map->showResult(result);
    using Shown = std::shared_ptr<DisplayObject>;
    // Pairs a name for the failure messages with a test of the popup on show. The vector below is
    // the required order: the new challenge, the completed quests in their list order, the
    // completed challenge and at last the plain message.
    struct Step {
        const char* kind;
        std::function<bool(const Shown&)> is;
    };
    const std::vector<Step> expected = {
        {"new challenge", [](const Shown& p) { return std::dynamic_pointer_cast<ChallengePopup>(p) != nullptr; }},
        {"first quest", [](const Shown& p) { return std::dynamic_pointer_cast<QuestCompletedPopup>(p) != nullptr; }},
        {"second quest", [](const Shown& p) { return std::dynamic_pointer_cast<QuestCompletedPopup>(p) != nullptr; }},
        {"challenge done",
            [](const Shown& p) { return std::dynamic_pointer_cast<ChallengeCompletePopup>(p) != nullptr; }},
        {"message", [](const Shown& p) {
             auto message = std::dynamic_pointer_cast<GamePopup>(p);
             return message && message->textField()->text() == "The road bends north.";
         }},
    };
    // Both quest steps accept the same popup type, so the steps alone could not tell one quest
    // shown twice from two quests shown once. The texts are gathered to settle that.
    std::vector<std::string> questTexts;
    for (const Step& step : expected) {
        // Gives the queue time to bring up the next popup after the last answer.
        advance(100);
        auto shown = popupsShown();
        ASSERT_EQ(shown.size(), 1u) << step.kind << ": one popup at a time";
        EXPECT_TRUE(step.is(shown.back())) << "expected the " << step.kind << ", shows " << popupText();
        if (auto quest = std::dynamic_pointer_cast<QuestCompletedPopup>(shown.back()))
            questTexts.push_back(quest->textField()->text());
        // The lock must hold through the whole chain; a gap between two popups would let the
        // player throw in the middle of the news.
        EXPECT_TRUE(Game::isLocked()) << step.kind;
        answerPopup();
    }
    ASSERT_EQ(questTexts.size(), 2u);
    EXPECT_NE(questTexts[0], questTexts[1]) << "each quest its own popup";
    advance(100);
    EXPECT_TRUE(popupsShown().empty());
    EXPECT_FALSE(Game::isLocked());

    // A message of no text is no news.
    auto quiet = std::make_shared<model::MapUpdateResult>();
    // An empty text must be treated like a missing one: no popup to answer and no lock left
    // behind.
    quiet->message = "";
    map->showResult(quiet);
    advance(100);
    EXPECT_TRUE(popupsShown().empty());
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(MapTurnTest, TheAwaitedReaperIsToldAndThenTheBannerPlaysUnderTheLock)
{
    // Set before the throw, since the turn that follows the walk is what looks at it.
    Game::mainModel->reaperAwaits = true;
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 1);
    EXPECT_FALSE(popupText().empty()) << "the reaper's coming is told first";
    // The banner must wait for the answer. Of the two banners, true picks the one in the player's
    // language and false the other, which stays hidden throughout.
    EXPECT_FALSE(map->banner(true)->visible());
    answerPopup();
    EXPECT_TRUE(map->banner(true)->visible()) << "then the banner";
    EXPECT_FALSE(map->banner(false)->visible()) << "in the player's language only";
    EXPECT_TRUE(Game::isLocked());
    expectMapDead(map, "under the banner");
    runToBattle();
    ASSERT_TRUE(battleShown());
    EXPECT_EQ(battleShown()->battle->monster()->specie, "reaper");
}

TEST_F(MapTurnTest, ATeleportFadesAndResolvesItsLandingOneSecondAfterFullCover)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);  // onto the teleport at 12; the jump of 10 tiles lands on 22
    // The position is already the landing, 12 + 10 = 22, while the popup is still open. The view
    // and the current tile follow later, so the three must not be taken as one.
    EXPECT_EQ(Game::player->globalPosition, 22u);
    EXPECT_NE(popupText().find("10"), std::string::npos) << "the teleport tells its jump";
    answerPopup();
    EXPECT_TRUE(map->isWalking()) << "locked from the start of the fade";
    // 10 + 0.82 + 6 makes 16.82, which the hour reports as the whole number 17. The hours are
    // added before the fade has run.
    EXPECT_EQ(Game::mainModel->hour(), 17) << "10 h, a walk of 0.82 h and the teleport's 6 h";
    const double landingView = MapShieldScroll::viewShift(22);
    // The exact comparison works because the road is set to the very value viewShift returns and
    // does not glide there.
    runUntil([&] { return map->road()->shiftXX() == landingView; });
    // Waiting may also end without the condition coming true, so the shift is checked again before
    // the time is taken.
    ASSERT_EQ(map->road()->shiftXX(), landingView) << "the road jumps to the landing at full cover";
    const double covered = now();
    expectMapDead(map, "between the cover and the landing");
    runUntil([&] { return !map->isWalking(); });
    // Counted from the moment of full cover, not from the answer, so the length of the fade does
    // not enter. The 40 ms leave room for the steps in which time is moved.
    EXPECT_NEAR(now() - covered, 1000, 40);
    EXPECT_FALSE(Game::isLocked()) << "a plain landing tile ends the turn";
    // The current tile changes only when the landing is resolved; up to then it is still the
    // teleport's.
    EXPECT_EQ(Game::mainModel->currentMapTile->index, 22u);
}

TEST_F(MapTurnTest, AMapTakenDownUnderATeleportsCoverResolvesNoLanding)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);  // onto the teleport at 12
    answerPopup();
    runUntil([&] { return map->road()->shiftXX() == MapShieldScroll::viewShift(22); });
    // Makes sure the map is taken down inside the gap: the road has jumped to 22 but the tile is
    // still 12. Disposing it later would prove nothing.
    ASSERT_EQ(Game::mainModel->currentMapTile->index, 12u);
    // Still held here, as a screen is while its switch runs: disposed is gone for its
    // late callbacks.
    map->dispose();
    // Three times the one second a landing takes, so a callback still pending would have fired by
    // now.
    advance(3000);
    EXPECT_EQ(Game::mainModel->currentMapTile->index, 12u) << "a disposed map resolved the landing";
}

// The player's answer to the offer; both answers must lead to a save, and only yes may change gold
// and goods.
struct MerchantCase {
    bool yes;
};
class MapMerchantTest : public MapTurnTest, public ::testing::WithParamInterface<MerchantCase> {};

TEST_P(MapMerchantTest, TheOfferSavesWhateverTheAnswer)
{
    const MerchantCase c = GetParam();
    Game::player->gold = 1000000;
    Game::player->globalPosition = 12;
    // Called once the position is set and before the map is shown, so that the level data and the
    // screen start from the same tile.
    Game::mapTileLevelData->onMove();
    auto map = showMap();
    ASSERT_TRUE(map);
    // Shows that no save exists yet, so the one found after the answer must come from this turn.
    ASSERT_FALSE(inStorage("save/save.xml"));
    throwAndWalk(map, 2);  // onto the merchant at 14
    ASSERT_TRUE(findButton(popupsShown().back(), GamePopupYesNo::BUTTON_YES)) << "the merchant asks";
    // Gold and item count are noted while the question is still open, because a yes pays and
    // delivers at once.
    const double goldBefore = Game::player->gold;
    const std::size_t itemsBefore = Game::player->inventory->allItems.size();
    answerPopup(c.yes);
    EXPECT_TRUE(inStorage("save/save.xml")) << "answered " << (c.yes ? "yes" : "no");
    if (c.yes) {
        EXPECT_LT(Game::player->gold, goldBefore);
        EXPECT_EQ(Game::player->inventory->allItems.size(), itemsBefore + 1);
        // The new piece is looked for at the end of the list, where a purchase is added.
        const auto bought = Game::player->inventory->allItems.back()->item();
        // The expected sentence is built from the same localized text with the piece's full name
        // put in, so the check holds in any language.
        EXPECT_NE(popupText().find(Utils::subtituteLocalized("Smodel_merchant_bought", bought->fullName())),
            std::string::npos) << "the purchase is told, naming the piece: " << popupText();
        answerPopup();
    } else {
        EXPECT_EQ(Game::player->gold, goldBefore);
        EXPECT_TRUE(popupsShown().empty());
    }
    EXPECT_FALSE(Game::isLocked());
}

INSTANTIATE_TEST_SUITE_P(Answers, MapMerchantTest, ::testing::Values(MerchantCase{false}, MerchantCase{true}));

TEST_F(MapTurnTest, ALairsQuestionStandsAloneAndTheNewsWaitsForItsAnswer)
{
    // Tile 380 finishes the first story quest and is a lair: the quest's news waits
    // for the lair's question, then the lair's charge, then its battle.
    Game::player->globalPosition = 378;
    // From 378 a throw of 2 ends on 380. The level data is moved along first, as the position was
    // set by hand and not reached by walking.
    Game::mapTileLevelData->onMove();
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);
    ASSERT_EQ(popupsShown().size(), 1u) << "the lair's question alone";
    EXPECT_TRUE(findButton(popupsShown().back(), GamePopupYesNo::BUTTON_YES));
    // Refusing the toll is what leads on to the charge and the battle; paying it ends the turn
    // without either.
    answerPopup(false);
    // No popup is up at this instant, so only the lock keeps a throw from slipping in before the
    // quest's news.
    EXPECT_TRUE(Game::isLocked()) << "between the answer and the news";
    advance(100);
    EXPECT_NE(popupText().find(model::quests::MonumentalQuest().name()), std::string::npos)
        << "the quest's news, shows " << popupText();
    answerPopup();
    EXPECT_TRUE(Game::isLocked());
    // Only the first 12 bytes of the charge are looked for, so the check does not depend on how
    // the text goes on.
    EXPECT_NE(popupText().find(Utils::getLocalizedString("Smodel_lair_charge").substr(0, 12)), std::string::npos)
        << "then the lair's charge, shows " << popupText();
    answerPopup();
    EXPECT_TRUE(map->banner(true)->visible());
    expectMapDead(map, "under the lair's banner");
    runToBattle();
    EXPECT_TRUE(battleShown());
}

TEST_F(MapTurnTest, ALairsTollPaidEndsTheTurnWithTheGoldShown)
{
    Game::player->gold = 1000000;
    Game::player->globalPosition = 14;
    Game::mapTileLevelData->onMove();
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);  // onto the lair at 16
    answerPopup(true);
    advance(100);
    // The size of the toll is left open; it is enough that some gold is gone and that neither a
    // popup, a lock nor a banner remains.
    EXPECT_LT(Game::player->gold, 1000000u);
    EXPECT_TRUE(popupsShown().empty());
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(map->banner(true)->visible());
}

TEST_F(MapTurnTest, ADayAndNightTileMovesTheHourSixOnAfterItsSave)
{
    Game::player->globalPosition = 16;
    Game::mapTileLevelData->onMove();
    auto map = showMap();
    ASSERT_TRUE(map);
    throwAndWalk(map, 2);  // onto the day-and-night tile at 18
    // The same sum as at the teleport: 10 + 0.82 + 6 = 16.82, shown as 17. Unlike the teleport,
    // this tile asks for no answer, so the turn is already over.
    EXPECT_EQ(Game::mainModel->hour(), 17) << "10 h, a walk of 0.82 h and 6 h";
    EXPECT_TRUE(popupsShown().empty());
    EXPECT_FALSE(Game::isLocked());
    // The jump is saved as well: a game left now comes back at the same hour.
    Game::mainModel->setHour(3);
    // The hour was just put to 3, so a 17 can only come from the file. A save made before the six
    // hours were added would bring back an earlier hour and fail here.
    Game::saveData->load();
    EXPECT_EQ(Game::mainModel->hour(), 17) << "the saved hour";
}

struct RestCase {
    const char* name;
    double monsterDraw;
    bool ambush;
};
class MapRestTest : public MapTurnTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(MapRestTest, ARestHealsQuietlyOrEndsInAnAmbushToldByItsBattle)
{
    const RestCase c = GetParam();
    auto map = showMap();
    ASSERT_TRUE(map);
    auto hero = Game::player->hero();
    // Almost no health is left, so that any healing shows as a value above 1.
    hero->health = 1;
    // A rest of one second, then the monster roll of the tile.
    scriptDraws({0.0, c.monsterDraw});
    tapObject(map->hud()->buttonRest());
    EXPECT_TRUE(map->sleepPopup()->visible());
    EXPECT_TRUE(Game::isLocked()) << c.name;
    expectMapDead(map, "during the rest");
    // At 900 ms the rest of 1000 ms is still running and nothing may be told; the 200 ms that
    // follow carry it past its end.
    advance(900);
    EXPECT_TRUE(popupsShown().empty()) << c.name;
    advance(200);
    // Four hours on from 10, in both cases: an ambush does not shorten the time that is counted.
    EXPECT_EQ(Game::mainModel->hour(), 14) << c.name;
    if (c.ambush) {
        EXPECT_TRUE(popupsShown().empty()) << "an ambush has no message";
        EXPECT_TRUE(map->banner(true)->visible());
        EXPECT_TRUE(map->sleepPopup()->visible()) << "the rest loops on behind the banner";
        EXPECT_TRUE(Game::isLocked());
        runToBattle();
        EXPECT_TRUE(battleShown());
    } else {
        EXPECT_FALSE(map->sleepPopup()->visible());
        // The text ends in a line break even though nothing follows it, so the expected string
        // carries one as well.
        EXPECT_EQ(popupText(), Utils::getLocalizedString("Smodel_rest") + "\n");
        EXPECT_GT(hero->health, 1u);
        answerPopup();
        EXPECT_FALSE(Game::isLocked());
    }
}

INSTANTIATE_TEST_SUITE_P(Rests, MapRestTest,
    ::testing::Values(RestCase{"quiet", 0.99, false}, RestCase{"ambush", 0.0, true}));

TEST_F(MapTurnTest, ATapThatLeavesForTheTownLeavesNoRoomForAThrow)
{
    Game::player->globalPosition = 20;
    Game::mapTileLevelData->onMove();
    auto map = showMap();
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->hud()->buttonTown()->visible());
    // The tap only starts the switch. The map is still on the stage when the die is touched next,
    // and that short time is what this test is about.
    tapObject(map->hud()->buttonTown());
    // A throw lies ready, so a die that answered would certainly move the hero to 23 and be
    // noticed.
    scriptThrow(3);
    tapObject(map->cube());
    EXPECT_EQ(Game::player->globalPosition, 20u) << "a throw slipped in before the switch";
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "TownScreen");
    EXPECT_EQ(Game::player->globalPosition, 20u);
}

// Feeds the music manager made-up tracks from memory and puts the map's first-visit flag back
// around each test.
class MapMusicTest : public MapTurnTest {
protected:
    void SetUp() override
    {
        MapTurnTest::SetUp();
        fetcher = musicFrom({{"music/WalkTheme.mp3", soundtest::mp3(8000)},
            {"music/PrepareForBattle.mp3", soundtest::mp3(2000)}});
        // The flag is static and lives on from test to test: true means the walk theme has not
        // been started by a map yet, and the first map shown turns it false. It is set here for
        // this test and again on the way out for those that follow.
        MapScreen::_once = true;
    }
    void TearDown() override
    {
        MapScreen::_once = true;
        MapTurnTest::TearDown();
    }
    double walkVolume() const
    {
        auto sound = Assets::musicManager->getSound("music/WalkTheme");
        // Without a sound the answer is -1, which no playing track gives. A check such as "below
        // 0.9" would accept it, so the tests first ask whether the theme is playing.
        return sound ? sound->volume() : -1;
    }
    // Held by the fixture so that the tracks stay at hand for as long as the test runs.
    std::shared_ptr<soundtest::MemoryFetcher> fetcher;
};

TEST_F(MapMusicTest, TheFirstVisitStartsTheWalkAtOnceAndLaterOnesFadeItIn)
{
    ASSERT_TRUE(showMap());
    EXPECT_TRUE(Assets::musicManager->isSoundPlaying("music/WalkTheme"));
    EXPECT_DOUBLE_EQ(walkVolume(), 1) << "the first visit plays at once";
    EXPECT_FALSE(MapScreen::_once);

    // Back from another screen's music: faded in.
    Assets::musicManager->stop(0);
    // The flag is now false, so the same call takes the other way and starts the theme quietly.
    ASSERT_TRUE(showMap());
    EXPECT_TRUE(Assets::musicManager->isSoundPlaying("music/WalkTheme"));
    EXPECT_LT(walkVolume(), 0.9) << "a later visit fades in";
    // Long enough for the fade to end; the volume is then back at 1 within a hundredth.
    advance(1600);
    EXPECT_NEAR(walkVolume(), 1, 0.01);

    // Back from the inventory, which plays nothing: the walk goes on.
    GameStage::screenManager->activateScreen<InventoryScreen>();
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    EXPECT_TRUE(Assets::musicManager->isSoundPlaying("music/WalkTheme"));
    // The theme never stopped, so this return must neither silence it nor need a new start.
    ASSERT_TRUE(showMap());
    EXPECT_TRUE(Assets::musicManager->isSoundPlaying("music/WalkTheme"));
}

TEST_F(MapTurnTest, TheTitleMenuLeadsIntoTheMapByContinueAndByANewGameAfterItsIntro)
{
    // One way into the game: the button pressed, whether a save lies ready for it, and whether the
    // tutorial must be running on arrival.
    struct Way {
        const char* button;
        bool saved, tutorial;
    };
    for (const Way& way : {Way{MainMenuScreen::BUTTON_CONTINUE, true, false}, Way{MainMenuScreen::BUTTON_NEW_GAME, false, true}}) {
        // The save is written or removed before the menu opens, so the menu comes up in the state
        // that its button needs.
        if (way.saved)
            Game::saveData->save();
        else
            Game::saveData->deleteSave();
        GameStage::screenManager->activateScreen<MainMenuScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        ASSERT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen");
        SceneProbe(stage).tap("eng/" + std::string(way.button));
        if (way.tutorial) {
            advance(1000);
            SceneProbe(stage).tapAt({240, 160});  // the intro ends on a tap
        }
        // Both conditions are needed: the name alone could already be the map's while the switch
        // is still running.
        runUntil([] { return GameStage::screenManager->activeScreenName() == "MapScreen"
                          && !GameStage::screenManager->isSwitching(); });
        auto map = std::dynamic_pointer_cast<MapScreen>(GameStage::screenManager->activeScreen());
        ASSERT_TRUE(map) << way.button;
        // Checked in both passes, so a continued game must also leave the tutorial off and the die
        // in view.
        EXPECT_EQ(Game::scenario->isEnabled, way.tutorial) << way.button;
        EXPECT_EQ(map->cube()->visible(), !way.tutorial) << "the tutorial's first stage hides the die";
    }
}
