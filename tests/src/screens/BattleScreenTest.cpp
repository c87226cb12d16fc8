// The battle screen playing hand-made records and the real, seeded battle: the order of
// the figures' movements, the log, the damage numbers, the screen's enabled state over
// time, the aftermath's sheets and the final switch.
#include "src/screens/BattleFixture.h"

#include "common/Helper.h"
#include "engine/display/Button.h"
#include "globals/Utils.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/Healthbar.h"
#include "objects/battle_inventory/ItemPlace.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "model/items/UseItem.h"
#include "model/battle/actions/MeleeAction.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/characters/HPBreak.h"
#include "objects/helpScenarion/ScenarioOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace battlescreen;
using objects::battle_inventory::BattleInventoryPopup;

namespace {

// Whether `wanted` appear in `journal` in this order (other entries may lie between).
bool inOrder(const std::vector<std::string>& journal, const std::vector<std::string>& wanted)
{
    // The search resumes behind each match, so one entry cannot serve twice: {"A", "A"} is found
    // in A, B, A but not in A, B.
    auto at = journal.begin();
    for (const auto& w : wanted) {
        at = std::find(at, journal.end(), w);
        if (at == journal.end())
            return false;
        ++at;
    }
    return true;
}

long countOf(const std::vector<std::string>& list, const std::string& value)
{
    return std::count(list.begin(), list.end(), value);
}

class BattleScreenTest : public BattleScreenFixture {};

TEST_F(BattleScreenTest, AKillPlaysLoseThenWinAndOpensTheVictorySheet3200msAfterTheAttack)
{
    auto& b = open();
    // The first argument of hit says whether the hero is the target, the second is the damage. 100
    // is the monster's whole health, so this one blow ends the battle.
    b.steps.push_back(hit(false, 100));
    ASSERT_TRUE(screen->isEnabled());
    tapButton(BattleScreen::BUTTON_ATTACK);
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_EQ(b.moves, 1);

    ASSERT_TRUE(runUntil([&] { return countOf(journal, "hero:WIN") == 1; }));
    // The delay is timed from the moment the hero's WIN appears in the journal, not from the tap.
    // The 40 ms of tolerance leaves room for runUntil noticing either moment a little late.
    const double winAt = engine::Clock::instance().now();
    EXPECT_TRUE(inOrder(journal, {"hero:ATTACK_NORMAL", "monster:LOSE", "hero:WIN"}));
    EXPECT_EQ(screen->damageNumber(false)->shownText(), "-100");
    ASSERT_TRUE(runUntil([&] { return !sheets.empty(); }));
    EXPECT_NEAR(engine::Clock::instance().now() - winAt, BattleScreen::endDelayMs, 40);
    EXPECT_EQ(sheets, std::vector<std::string>{"victory"});
    // After a decided battle the buttons must stay dead behind the sheet, otherwise another round
    // could be started against a dead monster.
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_FALSE(screen->button(BattleScreen::BUTTON_ATTACK)->enabled());
    ASSERT_TRUE(victoryResult);
    EXPECT_GT(victoryResult->goldEarned, 0);

    closeSheet();
    frames(60);
    EXPECT_EQ(screens->activeScreenName(), "MapScreen") << "the victory sheet's close goes back";
}

TEST_F(BattleScreenTest, AFullBlockShowsMinusZeroAndTheBlockedLine)
{
    auto& b = open();
    // The third argument is the blocked damage: nothing gets through and 30 is stopped. The number
    // still appears, as "-0", and the log carries both the zero damage line and the blocked line.
    b.steps.push_back(hit(true, 0, 30));
    tapButton(BattleScreen::BUTTON_ATTACK);
    ASSERT_TRUE(runUntil([&] { return countOf(journal, "hero:TAKEHIT_NORMAL") == 1; }));
    EXPECT_EQ(screen->damageNumber(true)->shownText(), "-0");
    const std::string lines = log();
    EXPECT_NE(lines.find(Utils::subtituteLocalized("Sbatlle_melee_damage", 0)), std::string::npos) << lines;
    EXPECT_NE(lines.find(Utils::subtituteLocalized("Sbatlle_damage_blocked", 30)), std::string::npos) << lines;
    EXPECT_NE(lines.find(Utils::subtituteLocalized("Sbatlle_hits_and_deals", monster->specieName(), text("Sbatlle_hero"))),
        std::string::npos) << lines;
    // Enabled again when the hero's reaction ends, and the monster back to idle.
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
    EXPECT_TRUE(screen->button(BattleScreen::BUTTON_ATTACK)->enabled());
    EXPECT_TRUE(inOrder(journal, {"monster:ATTACK_NORMAL", "hero:TAKEHIT_NORMAL", "hero:idle"}));
}

TEST_F(BattleScreenTest, AStunnedFlightRollsNoDiceAndLeavesAfterASecondWithTheFledMessage)
{
    auto& b = open();
    // A step does two jobs: it returns the record for the screen to play and makes the matching
    // change to the battle itself, here fledBattle. The dice lists stay empty, as a stunned
    // monster needs no roll.
    b.steps.push_back([](ScriptedBattle& battle) {
        auto record = std::make_shared<EscapeActionResult>();
        record->isStunned = true;
        record->success = true;
        battle.fledBattle = true;
        return record;
    });
    tapButton(BattleScreen::BUTTON_FLEE);
    // The question may appear in the small or the large popup, and a popup object can exist
    // without being on the stage, so the test takes the one that is on it.
    auto small = popups->yesNoPopup(false);
    auto yesNo = small && small->stage() ? small : popups->yesNoPopup(true);
    ASSERT_TRUE(yesNo && yesNo->stage());
    auto yes = yesNo->getChildByName("BUTTON_YES");
    ASSERT_TRUE(yes);
    yes->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    EXPECT_EQ(b.moves, 1);
    EXPECT_NE(log().find(text("Sbatlle_enemy_stunned")), std::string::npos);
    for (const auto& cube : screen->cubes()->heroCubes())
        EXPECT_FALSE(cube->visible());
    // The two checks bracket the one second wait: nothing may show at 990 ms, and three frames
    // later the message must be there.
    advance(990);
    EXPECT_TRUE(sheets.empty());
    frames(3);
    EXPECT_EQ(sheets, std::vector<std::string>{"message:" + text("Smodel_fled")});
    closeSheet();
    frames(60);
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
}

TEST_F(BattleScreenTest, AThrownDieKillKeepsTheScreenDeadAndEndsOnce3200msLater)
{
    auto& b = open();
    // The target is left at its default and the damage goes to the monster's health by hand. Its
    // 100 health drops to 0, so the thrown die itself decides the battle and no exchange of blows
    // follows.
    b.steps.push_back([](ScriptedBattle& battle) {
        auto record = std::make_shared<RandomActionResult>();
        record->round = battle.round();
        record->damage = 100;
        battle.monster()->substractHealth(100);
        return record;
    });
    tapButton(BattleScreen::BUTTON_ATTACK);
    ASSERT_TRUE(runUntil([&] { return countOf(journal, "hero:WIN") == 1; }));
    const double winAt = engine::Clock::instance().now();
    EXPECT_TRUE(inOrder(journal, {"hero:ATTACK_NORMAL", "hero:STAKEHIT1", "monster:LOSE", "hero:WIN"}));
    EXPECT_NE(log().find(Utils::subtituteLocalized("Sbatlle_hero_throws", monster->specieName())), std::string::npos);
    ASSERT_TRUE(runUntil([&] { return !sheets.empty(); }));
    EXPECT_NEAR(engine::Clock::instance().now() - winAt, BattleScreen::endDelayMs, 40);
    EXPECT_FALSE(screen->isEnabled());
    // Waiting on after the first sheet gives a second run of the end step time to show itself; the
    // list must still hold a single victory.
    frames(200);
    EXPECT_EQ(sheets, std::vector<std::string>{"victory"});
}

TEST_F(BattleScreenTest, ThornsWithTheHeroDeadPlayWinThenTheHitAndRunTheEndStepOnce)
{
    auto& b = open();
    // Running hit(true, 100) first kills the hero and yields the melee record; the step then adds
    // 7 thorns damage to it and takes the same 7 from the monster, which is the "-7" expected
    // below.
    b.steps.push_back([this](ScriptedBattle& battle) {
        auto record = std::dynamic_pointer_cast<MeleeActionResult>(hit(true, 100)(battle));
        record->attackerBackDamage = 7;
        battle.monster()->substractHealth(7);
        return std::static_pointer_cast<BaseActionResult>(record);
    });
    tapButton(BattleScreen::BUTTON_ATTACK);
    ASSERT_TRUE(runUntil([&] { return countOf(journal, "monster:TAKEHIT_NORMAL") == 1; }));
    EXPECT_EQ(screen->damageNumber(false)->shownText(), "-7");
    ASSERT_TRUE(runUntil([&] { return !sheets.empty(); }));
    EXPECT_TRUE(inOrder(journal, {"monster:ATTACK_NORMAL", "hero:LOSE", "monster:WIN", "monster:TAKEHIT_NORMAL"}));
    EXPECT_EQ(countOf(journal, "hero:WIN"), 0);
    EXPECT_NE(log().find(Utils::subtituteLocalized("Sbatlle_damage_recieved", monster->specieName(), 7)),
        std::string::npos);
    EXPECT_EQ(sheets, std::vector<std::string>{"death"});
    closeSheet();
    // The hero's fall and the thorns' hit on the monster both play in this record, so 200 further
    // frames are allowed for a repeated end step to open a second death sheet.
    frames(200);
    EXPECT_EQ(countOf(sheets, "death"), 1) << "the end step runs once";
    EXPECT_EQ(screens->activeScreenName(), "TownScreen");
}

TEST_F(BattleScreenTest, ASecondConsumableInARoundIsRefusedAndAnAttackDuringAUseLosesNoLine)
{
    auto potion = Game::itemComponentsManager->getUseItem("Sitem_potion_health1");
    ASSERT_TRUE(potion);
    Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(potion));
    Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(potion));
    // At 50 of 100 health the 20 points restored by the step below fit in full, giving 70.
    hero().health = 50;
    auto& b = open();
    b.steps.push_back([](ScriptedBattle& battle) {
        auto record = std::make_shared<UseActionResult>();
        record->type = "restoreHealth";
        record->value1 = 20;
        record->itemName = "Potion";
        battle.hero()->addHealth(20);
        return record;
    });
    // Steps are used up in order: the item takes the first, the attack this second one. Swapping
    // them would hand the attack a consumable's record.
    b.steps.push_back(hit(false, 10));

    tapButton(BattleScreen::BUTTON_INVENTORY);
    auto inventory = BattleInventoryPopup::current();
    ASSERT_TRUE(inventory);
    frames(2);
    // Sends the event of a click on an item's use button, bubbling and with the item as its data,
    // so the test does not depend on where the item lies in the popup.
    inventory->dispatchEventWith(objects::battle_inventory::ItemPlace::EVENT_USE_CLICK, true,
        Game::player->inventory->useItems.front());
    EXPECT_FALSE(BattleInventoryPopup::current());
    // A quick Attack while the hero still drinks: the exchange waits its turn.
    frames(3);
    tapButton(BattleScreen::BUTTON_ATTACK);
    ASSERT_TRUE(runUntil([&] { return countOf(journal, "monster:TAKEHIT_NORMAL") == 1; }));
    const std::string lines = log();
    // The order of the lines shows that the attack's record waited: the item's line has to stand
    // before "ROUND 1", although Attack was tapped while the drink was still playing.
    const auto used = lines.find(Utils::subtituteLocalized("Sbatlle_item_used", "Potion"));
    const auto round = lines.find("ROUND 1");
    ASSERT_NE(used, std::string::npos) << lines;
    EXPECT_NE(lines.find(Utils::subtituteLocalized("Sbatlle_item_restored", 20)), std::string::npos);
    ASSERT_NE(round, std::string::npos) << lines;
    EXPECT_LT(used, round);
    // The first ATTACK_NORMAL belongs to the drink and the second to the blow; the idle between
    // them proves that the first movement was finished and not cut short.
    EXPECT_TRUE(inOrder(journal, {"hero:ATTACK_NORMAL", "hero:idle", "hero:ATTACK_NORMAL", "monster:TAKEHIT_NORMAL"}));
    // Both conditions are needed, so that the test does not end with a record still playing.
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled() && !screen->isPlayingRecord(); }));
}

TEST_F(BattleScreenTest, ASecondUseInTheSameRoundShowsTheOneItemMessage)
{
    auto potion = Game::itemComponentsManager->getUseItem("Sitem_potion_health1");
    Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(potion));
    auto& b = open();
    b.steps.push_back([](ScriptedBattle&) {
        auto record = std::make_shared<UseActionResult>();
        record->itemName = "Potion";
        return record;
    });
    // The item is used on the battle directly, without the popup. No exchange follows, so the
    // round is still the same when the inventory button is tapped, and the message takes the place
    // of the popup.
    b.useItem(potion);
    ASSERT_TRUE(runUntil([&] { return !screen->isPlayingRecord(); }));
    tapButton(BattleScreen::BUTTON_INVENTORY);
    EXPECT_FALSE(BattleInventoryPopup::current());
    EXPECT_EQ(sheets, std::vector<std::string>{"message:" + text("Sbatlle_item_use")});
}

TEST_F(BattleScreenTest, BigHealthShowsInThousands)
{
    // Set before open(), so that the screen is built with these values.
    hero().maxHealth = 20000;
    hero().health = 12345;
    open();
    EXPECT_EQ(screen->statusText(true)->text(), Utils::subtituteLocalized("Sbattle_hero_health", "12k", "20k"));
    EXPECT_NE(screen->statusText(false)->text().find("(100/100)"), std::string::npos);
    // The text drops the thousands' remainder but the bar must not: 12345 / 20000 is 0.61725,
    // while the shown 12k / 20k would give 0.6.
    EXPECT_NEAR(screen->healthbar(true)->healthRatio(), 12345.0 / 20000, 1e-9);
}

TEST_F(BattleScreenTest, APopupClosedMidRecordDoesNotReArmTheButtons)
{
    auto& b = open();
    b.steps.push_back(hit(false, 10));
    tapButton(BattleScreen::BUTTON_ATTACK);
    // Ten frames in, the blow is still playing, so the popup opens and closes in the middle of the
    // record.
    frames(10);
    popups->showPopup("an effect icon's text");
    auto ok = popups->messagePopup()->getChildByName("BUTTON_OK");
    ASSERT_TRUE(ok);
    ok->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    // Closing the popup releases the game's lock, yet the button has to stay disabled because the
    // record is not over. The tap that follows must leave the move count at 1.
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(screen->button(BattleScreen::BUTTON_ATTACK)->enabled());
    tapButton(BattleScreen::BUTTON_ATTACK);
    EXPECT_EQ(b.moves, 1);
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
    EXPECT_TRUE(screen->button(BattleScreen::BUTTON_ATTACK)->enabled());
}

TEST_F(BattleScreenTest, TutorialGatesLetOnlyTheirButtonAct)
{
    struct Case {
        const char* stage;
        const char* live;
    };
    for (const Case& c : {Case{"battle2", BattleScreen::BUTTON_INVENTORY}, Case{"battle4", BattleScreen::BUTTON_ATTACK}}) {
        SCOPED_TRACE(c.stage);
        // The stage is set before open(), so the screen starts with the tutorial already at this
        // step.
        Game::scenario->isEnabled = true;
        Game::scenario->stageName = c.stage;
        auto potion = Game::itemComponentsManager->getUseItem("Sitem_potion_health1");
        Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(potion));
        auto& b = open();
        b.steps.push_back(hit(false, 1));
        for (const char* name : {BattleScreen::BUTTON_FLEE, BattleScreen::BUTTON_MAGIC, BattleScreen::BUTTON_ATTACK,
                 BattleScreen::BUTTON_INVENTORY}) {
            if (std::string(name) == c.live)
                continue;
            tapButton(name);
        }
        // Touching the monster is another way to act, so its handler is called directly to show
        // that it is held back too, even at battle4 where the Attack button is live.
        ASSERT_TRUE(monsterClip && monsterClip->onTouch);
        monsterClip->onTouch();
        EXPECT_EQ(b.moves, 0);
        EXPECT_FALSE(BattleInventoryPopup::current());
        EXPECT_TRUE(sheets.empty());
        EXPECT_FALSE(Game::isLocked());
        tapButton(c.live);
        // Each live button moves the tutorial on by one stage. From battle2 the inventory opens
        // with no move made and the stage becomes battle3; from battle4 the attack makes one move
        // and the stage becomes battle5.
        const bool inventory = std::string(c.live) == BattleScreen::BUTTON_INVENTORY;
        EXPECT_EQ(static_cast<bool>(BattleInventoryPopup::current()), inventory);
        EXPECT_EQ(b.moves, inventory ? 0 : 1);
        EXPECT_EQ(Game::scenario->stageName, inventory ? "battle3" : "battle5");
        // Closing the popup and going back to the map lets the next case open a fresh battle. The
        // local `open` hides the fixture's open() within this statement.
        if (auto open = BattleInventoryPopup::current())
            open->dispose();
        screens->activateScreen<::MapScreen>();
        frames(60);
    }
}

TEST_F(BattleScreenTest, TheInventoryCoversTheStageAndTheOverlayRidesAboveItInBattle3)
{
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "battle2";
    auto potion = Game::itemComponentsManager->getUseItem("Sitem_potion_health1");
    Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(potion));
    auto& b = open();
    ASSERT_TRUE(screen->overlay());
    // At first the overlay is a child of the screen. Opening the inventory moves it to the stage,
    // where it no longer inherits the screen's transform, so the scale of 0.5 is on the overlay
    // itself.
    EXPECT_EQ(screen->overlay()->parent().get(), screen.get());
    tapButton(BattleScreen::BUTTON_INVENTORY);
    auto inventory = BattleInventoryPopup::current();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(Game::scenario->stageName, "battle3");
    EXPECT_EQ(screen->overlay()->parent().get(), stage.get());
    EXPECT_FLOAT_EQ(screen->overlay()->scaleX(), 0.5f);

    // The overlay lies above the inventory; take it away to reach what is under it.
    // Beside the sheet the cover takes the touch; a tap on Attack's place does nothing.
    screen->overlay()->setVisible(false);
    auto hitObject = stage->hitTest({240, 4}, true);
    ASSERT_TRUE(hitObject);
    EXPECT_EQ(hitObject->name(), BattleInventoryPopup::COVER);
    // At battle4 the tutorial itself lets Attack through, so a move count of 0 can only be the
    // work of the cover. At battle3 the same result could have come from the tutorial's gate and
    // would prove nothing about the cover.
    Game::scenario->stageName = "battle4";
    tapButton(BattleScreen::BUTTON_ATTACK);
    EXPECT_EQ(b.moves, 0);
    Game::scenario->stageName = "battle3";
    screen->overlay()->setVisible(true);

    // The overlay goes with the screen, wherever it is parented.
    auto overlay = screen->overlay();
    screens->activateScreen<::MapScreen>();
    frames(60);
    EXPECT_FALSE(onStage(overlay));
    EXPECT_FALSE(onStage(inventory));
}

TEST_F(BattleScreenTest, ADeathInTheTutorialEndsTheTutorialBeforeTheDeathSheet)
{
    Game::scenario->isEnabled = true;
    Game::scenario->stageName = "battle5";
    auto& b = open();
    // The stage moves to battle6 after the screen has opened at battle5, and the move is then made
    // on the battle itself, so no button gate decides whether the blow happens.
    Game::scenario->stageName = "battle6";
    b.steps.push_back(hit(true, 100));
    b.makeHeroMove(*b.hero()->meleeAction());
    ASSERT_TRUE(runUntil([&] { return !sheets.empty(); }));
    EXPECT_FALSE(Game::scenario->isEnabled);
    ASSERT_GE(sheets.size(), 1u);
    // rfind with position 0 is a test for a prefix: the first sheet has to be a message, whatever
    // its text. The death sheet may come only after that one is closed.
    EXPECT_EQ(sheets.front().rfind("message:", 0), 0u) << "the tracker's closing message comes first";
    closeSheet();
    EXPECT_EQ(sheets.back(), "death");
    EXPECT_FALSE(screen->overlay());
}

TEST_F(BattleScreenTest, AnErrorInTheEndStepLogsApologisesAndLeavesForTheTown)
{
    auto& b = open();
    b.steps.push_back(hit(true, 100));
    tapButton(BattleScreen::BUTTON_ATTACK);
    // The model is kept so that it can be put back once the end step has failed; the code that
    // runs afterwards would otherwise find it null as well.
    auto model = Game::mainModel;
    ASSERT_TRUE(runUntil([&] { return countOf(journal, "hero:LOSE") == 1; }));
    // The moment matters: the hero's fall has begun but the delayed end step has not run, so the
    // missing model is met in that step and not while the blow is played.
    Game::mainModel.reset();
    ASSERT_TRUE(runUntil([&] { return screen->hasEnded(); }));
    Game::mainModel = model;
    bool logged = false;
    // The failure must be logged under the end step's own name; the prefix is tested so that the
    // rest of the message is free to change.
    for (const auto& line : lines)
        logged = logged || messageOf(line).rfind("BattleScreen._checkBattleDone::", 0) == 0;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(popups->messagePopup());
    EXPECT_TRUE(onStage(popups->messagePopup()));
    frames(60);
    EXPECT_EQ(screens->activeScreenName(), "TownScreen");
}

TEST_F(BattleScreenTest, TheRealSeededBattlePlaysToItsSheetByTaps)
{
    engine::Random::install(std::make_unique<engine::SeededRandom>(5));
    hero().strength = 3;
    // Drops the scripted battle, since a real BattleModel takes its place here. The seed above is
    // installed before that model is built, so the fight runs the same way each time.
    battle.reset();
    auto real = std::make_shared<BattleModel>(Game::player, monster);
    unsigned records = 0;
    auto counting = real->addEventListener(BattleModel::EVENT_ACTION_DONE, [&](const std::any&) { ++records; });
    screens->activateScreen<::MapScreen>();
    frames(30);
    screens->activateBattle(real);
    frames(30);
    screen = std::dynamic_pointer_cast<BattleScreen>(screens->activeScreen());
    ASSERT_TRUE(screen);
    // The condition also acts: whenever it is polled and finds the screen enabled, it taps Attack,
    // which carries the fight on round by round until a sheet opens.
    ASSERT_TRUE(runUntil([&] {
        if (screen->isEnabled())
            tapButton(BattleScreen::BUTTON_ATTACK);
        return !sheets.empty();
    }, 600000));
    EXPECT_TRUE(real->isDone());
    // The round counter stands one ahead of the finished exchanges: after 4 records it is 5, and
    // the last heading in the log is ROUND 4.
    EXPECT_EQ(records, real->round() - 1);
    EXPECT_EQ(sheets.front(), real->isHeroWinner ? "victory" : "death");
    EXPECT_NE(log().find("ROUND " + std::to_string(real->round() - 1)), std::string::npos);
}

}

namespace {

TEST_F(BattleScreenTest, TheAftermathQueueShowsEachSheetAfterTheOneBefore)
{
    struct Case {
        bool fled;
        std::vector<std::string> sheets;
    };
    // The cases differ in the flight alone: a fled battle ends its queue after the challenges,
    // with 5 sheets instead of 6, as there is no victory to show.
    for (const Case& c : {Case{false, {"message:one", "message:two", "quest", "challenge", "challenge", "victory"}},
             Case{true, {"message:one", "message:two", "quest", "challenge", "challenge"}}}) {
        SCOPED_TRACE(c.fled);
        // Both cases share the fixture's lists, so sheets and closers left by the first would
        // upset the counts of the second.
        sheets.clear();
        closers.clear();
        auto result = std::make_shared<model::battle::BattleResult>();
        result->messages = {"one", "two"};
        // The sheets are recorded by kind alone, so empty entries are enough; what counts is how
        // many there are.
        result->completedQuests.resize(1);
        result->completedChallenges.resize(2);
        result->fledBattle = c.fled;
        bool done = false;
        BattleScreen::showBattleResult(result, [&] { done = true; });
        // One more sheet may appear after each close and not before. `done` must stay false while
        // a sheet is open, the last one included, and turn true when that one is closed.
        for (std::size_t shown = 1; shown <= c.sheets.size(); ++shown) {
            ASSERT_EQ(sheets.size(), shown) << "one sheet at a time";
            EXPECT_EQ(sheets.back(), c.sheets[shown - 1]);
            EXPECT_FALSE(done);
            closeSheet();
        }
        EXPECT_TRUE(done);
    }
}

}

#include "TestManager.h"

namespace {

TEST_F(BattleScreenTest, TheDeveloperHooksTestBattleOpensHereAndPlaysToItsEnd)
{
    screens->activateScreen<::MapScreen>();
    frames(30);
    TestManager::testBattle();
    frames(40);
    screen = std::dynamic_pointer_cast<BattleScreen>(screens->activeScreen());
    ASSERT_TRUE(screen);
    const auto& long_ = screen->battleModel();
    EXPECT_EQ(long_->monster()->maxHealth, 5925u);
    // With 5925 health on the monster this fight takes far more rounds than the seeded one, so the
    // limit given to runUntil is six times as large.
    ASSERT_TRUE(runUntil([&] {
        if (screen->isEnabled())
            tapButton(BattleScreen::BUTTON_ATTACK);
        return !sheets.empty();
    }, 3600000));
    EXPECT_TRUE(long_->isDone());
    EXPECT_GT(long_->round(), 20u);
}

}

TEST_F(BattleScreenTest, TheColouredDamageIsFollowedByOneBlankBeforeTheHealth)
{
    auto& b = open();
    // Two steps for two taps: the attack takes 12 from the hero and the failed flight 7 more, so
    // the healths expected in the log are 88 and then 81.
    b.steps.push_back(hit(true, 12));
    b.steps.push_back([](ScriptedBattle& battle) {
        auto record = std::make_shared<EscapeActionResult>();
        record->round = battle.round();
        record->targetIsHero = true;
        record->success = false;
        record->monsterDamage = 7;
        record->diceRolsHero = {1};
        record->diceRolsMonster = {4};
        battle.hero()->substractHealth(7);
        return record;
    });
    // Builds the expected text with exactly one blank between the closing tag and the health; the
    // same form must hold for a melee blow and for the blow after a failed flight.
    auto colouredThenHealth = [](unsigned damage, unsigned health) {
        return "<color='0xff7920'>" + Utils::subtituteLocalized("Sbatlle_melee_damage", damage) + "</color> ("
            + std::to_string(health) + " / 100)";
    };

    tapButton(BattleScreen::BUTTON_ATTACK);
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
    EXPECT_NE(log().find(colouredThenHealth(12, 88)), std::string::npos) << log();

    tapButton(BattleScreen::BUTTON_FLEE);
    auto small = popups->yesNoPopup(false);
    auto yesNo = small && small->stage() ? small : popups->yesNoPopup(true);
    ASSERT_TRUE(yesNo && yesNo->stage());
    yesNo->getChildByName("BUTTON_YES")->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
    EXPECT_NE(log().find(colouredThenHealth(7, 81)), std::string::npos) << log();
    // The searches above prove that the right form is present; this one proves that a doubled
    // blank after the tag occurs nowhere in the log.
    EXPECT_EQ(log().find("</color>  "), std::string::npos) << log();
}
