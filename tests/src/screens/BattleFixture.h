/*
 * Sets up a battle whose course the test writes in advance and whose outcome can be read as lists
 * of strings. An action on the screen reaches `ScriptedBattle`, which runs the next step and sends
 * its record; the screen then plays movements on the fake figures, and their timed callbacks carry
 * the sequence on. Result popups are replaced by hooks that note a name in `sheets` and keep the
 * close callback in `closers` until `closeSheet()` calls it. Prepare the hero, the monster and the
 * inventory first, then call `open()`, queue steps and run the clock.
 */
#pragma once
// The battle screen on the offscreen stage with the shipped data and texts, the real
// model behind it, dice and damage-number armatures of known lengths, and figures that
// write every movement they are asked for into one journal. A figure's movement ends
// after a fixed time on the manual clock, and a new movement cuts the one before, as a
// real armature does: a sequence that loses its callback shows as a stuck screen.
#include "src/screens/BattleDiceArmatures.h"
#include "src/model/battle/BattleFixture.h"
#include "src/screens/ShellFixture.h"

#include "Game.h"
#include "GameStage.h"
#include "engine/display/BitmapFont.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ScrollableTextField.h"
#include "screens/BattleScreen.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace battlescreen {

using namespace model::battle::actionresults;
using model::battle::BattleModel;

// A battle whose hero actions send records the test wrote, in order; the fighters'
// health is set by each step. Flights and consumables go through the same list.
class ScriptedBattle : public BattleModel {
public:
    using Step = std::function<ActionResultPtr(ScriptedBattle&)>;
    using BattleModel::BattleModel;

    // The action itself is not looked at; the next step decides what happens. With no step left
    // the move is counted but no record is sent, so the screen goes on waiting.
    void makeHeroMove(const model::battle::actions::BaseAction&) override
    {
        ++moves;
        if (steps.empty())
            return;
        auto step = steps.front();
        // Taken off the list before it is sent: a listener may ask for another move during the
        // dispatch and must then get the following step, not this one again.
        steps.pop_front();
        send(step(*this));
    }
    // Sends a record as the engine does: the winner flag first.
    void send(const ActionResultPtr& record)
    {
        // The step has already changed the fighters' health when this runs, so a blow that kills
        // sets the winner with its own record.
        if (isDone())
            isHeroWinner = hero()->isAlive();
        dispatchEvent(EVENT_ACTION_DONE, record);
    }

    std::deque<Step> steps;
    // Counts every request, including those that found no step.
    int moves = 0;
};

// The screens a battle leaves for.
using standin::MapScreen;
using standin::TownScreen;

// Stands in for an animated figure without drawing anything. It keeps a reference to the journal,
// so the journal has to outlive it; the fixture declares its journal before the clips for that
// reason.
class FakeFigure : public BaseDBMovieClip {
public:
    FakeFigure(std::string who, std::vector<std::string>& journal) : _who(std::move(who)), _journal(journal) {}

    // Lengths of the movements in ms; the attack's impact label lies halfway.
    static double lengthOf(const std::string& movement)
    {
        static const std::map<std::string, double> lengths = {{"ATTACK_NORMAL", 600}, {"TAKEHIT_NORMAL", 400},
            {"LOSE", 500}, {"WIN", 500}, {"STAKEHIT1", 200}, {"APPEARING", 300}};
        auto it = lengths.find(movement);
        return it == lengths.end() ? 300 : it->second;
    }

    void play(const std::string& movement, Callback onComplete = {}, float = 0) override
    {
        start(movement, {}, std::move(onComplete));
    }
    void playByLabels(const std::string& movement, LabelCallback onLabel = {}, Callback onComplete = {}, float = 0,
        float = -1) override
    {
        start(movement, std::move(onLabel), std::move(onComplete));
    }
    // A loop has no end and no callback, but it raises the generation and so cancels the pending
    // callbacks of the movement it replaces.
    void playLoop(const std::string& movement, float = -1) override
    {
        ++_generation;
        _journal.push_back(_who + ":" + movement);
    }
    void idle() { playLoop("idle"); }

    // Filled through `setOnTouch` of the figure; a test calls it to act as a finger on the figure.
    std::function<void()> onTouch;

private:
    // Each start takes a new generation number, and a timer acts only if its number is still the
    // current one. For example, ATTACK_NORMAL at 0 would give its label at 300 and its end at 600;
    // if TAKEHIT_NORMAL starts at 400, the end at 600 is dropped and the new one comes at 800.
    void start(const std::string& movement, LabelCallback onLabel, Callback onComplete)
    {
        const unsigned generation = ++_generation;
        _journal.push_back(_who + ":" + movement);
        const double length = lengthOf(movement);
        // The timers are not cancelled when a figure is destroyed, so they hold this weak pointer.
        // It must be tested first, since reading `_generation` of a dead figure would touch freed
        // memory.
        std::weak_ptr<int> alive = _alive;
        if (onLabel)
            (void)engine::Clock::instance().callLater(length / 2, [this, alive, generation, onLabel] {
                if (!alive.expired() && generation == _generation)
                    onLabel("STAKEHIT1");
            });
        (void)engine::Clock::instance().callLater(length, [this, alive, generation, onComplete] {
            if (!alive.expired() && generation == _generation && onComplete)
                onComplete();
        });
    }

    std::string _who;
    std::vector<std::string>& _journal;
    unsigned _generation = 0;
    // Its value is never read; it exists to expire together with the figure.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class BattleScreenFixture : public ShellFixture {
protected:
    // The order matters: the base makes the folders, the shipped files go in before `Game::reset`
    // points the game at them, and the items are loaded before the save is created for the player.
    // The hero's numbers are set last, so they are not overwritten by those steps.
    void SetUp() override
    {
        ShellFixture::SetUp();
        copyShippedData({"items", "monsters", "strings"});
        std::filesystem::copy_file(std::filesystem::path(ZW_SOURCE_DIR) / "assets/monsterPrefixes.xml",
            appDir / "assets/monsterPrefixes.xml", std::filesystem::copy_options::overwrite_existing);
        Game::reset(appDir, storageDir);
        TcpLogger::setCapture([this](const std::string& line) { lines.push_back(line); });
        GameStage::installHooks();
        Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
        Game::itemComponentsManager->load();
        Game::saveData->init(Game::player);
        Game::saveData->create();

        writeBattleArt();
        installBattleMedia("battlescreen");

        // These factories are static and capture the fixture, so they must not stay set after the
        // test; `TearDown` clears them.
        BattleScreen::makeHeroFigure = [this] { return figure("hero", heroClip); };
        BattleScreen::makeMonsterFigure = [this](const auto&) { return figure("monster", monsterClip); };
        BattleScreen::resultPopups = {};
        // Each hook adds one entry to `sheets` and one to `closers`, so the two lists grow
        // together and closers are called in the order the sheets came.
        BattleScreen::resultPopups.message = [this](const std::string& text, std::function<void()> onClose) {
            sheets.push_back("message:" + text);
            closers.push_back(std::move(onClose));
        };
        BattleScreen::resultPopups.questCompleted = [this](const auto&, std::function<void()> onClose) {
            sheets.push_back("quest");
            closers.push_back(std::move(onClose));
        };
        BattleScreen::resultPopups.challengeCompleted = [this](const auto&, std::function<void()> onClose) {
            sheets.push_back("challenge");
            closers.push_back(std::move(onClose));
        };
        BattleScreen::resultPopups.victory = [this](const auto& result, std::function<void()> onClose) {
            sheets.push_back("victory");
            victoryResult = result;
            closers.push_back(std::move(onClose));
        };
        BattleScreen::resultPopups.death = [this](double, std::function<void()> onClose) {
            sheets.push_back("death");
            closers.push_back(std::move(onClose));
        };
        screens->registerScreen("MapScreen", [] { return std::make_shared<MapScreen>(); });
        screens->registerScreen("TownScreen", [] { return std::make_shared<TownScreen>(); });

        // Round numbers that make the damage in a step easy to follow: a hit of 100 kills. A test
        // may change them before the battle opens.
        hero().maxHealth = 100;
        hero().health = 100;
        hero().strength = 2;
        hero().diceMelee = 3;
        monster = battletest::plainGoblin();
    }

    // The battle's atlas at the real pictures' sizes and small flat backgrounds.
    void writeBattleArt()
    {
        using fixtures::Region;
        auto folder = appDir / "assets/media";
        std::vector<Region> regions = {
            {"battle_inventory/bg", 0, 0, 960, 600, 0xFF3A2516},
            {"battle/mid_layer", 0, 600, 960, 260, 0x80100800},
            {"battle/hero_healthbar_bar", 0, 860, 398, 16, 0xFFD8261A},
            {"battle/hero_healthbar_border", 0, 876, 398, 16, 0xFF3A2412},
            {"battle/enemy_healthbar_bar", 400, 860, 398, 16, 0xFFD86A12},
            {"battle/enemy_healthbar_border", 400, 876, 398, 16, 0xFF3A2412},
            {"battle/button_attack", 0, 900, 124, 104, 0xFF8D5A30},
            {"battle/button_magic", 124, 900, 124, 104, 0xFF8D5A30},
            {"battle/button_flee", 248, 900, 124, 104, 0xFF8D5A30},
            {"battle/button_inventory", 372, 900, 124, 104, 0xFF8D5A30},
            {"battle_inventory/item_place_bg", 0, 1004, 920, 94, 0xFF5A3A22},
            {"battle_inventory/item_info", 920, 0, 70, 70, 0xFF2A5A8A},
            {"battle_inventory/button_back", 0, 1100, 110, 110, 0xFF7A8088},
        };
        // The consumables the tests carry: small pictures of their own.
        const char* consumables[] = {"items/elixir_health/elixir_health1", "items/elixir_health/elixir_health2",
            "items/elixir_health/elixir_health3", "items/elixir_health/elixir_health4",
            "items/elixir_health/elixir_health5", "consumables/apple", "junk/bread", "junk/egg",
            "consumables/scroll_ice_dice1"};
        // The small pictures share the row of the back button, which ends at x 110. Nine of 64
        // from 120 end at 696, within the 1024 of the atlas.
        int x = 120;
        for (const char* name : consumables) {
            regions.push_back({name, x, 1100, 64, 64, 0xFFC03030});
            x += 64;
        }
        fixtures::writeAtlas(folder.string(), "battleScreen", 1024, 1232, regions);
        std::filesystem::create_directories(folder / "battleBG");
        // Every numbered background from 1 to 12 is written besides the dungeon one, so whichever
        // of them a battle picks is there.
        std::vector<std::string> names = {"battle_bg_dungeon"};
        for (int n = 1; n <= 12; ++n)
            names.push_back("battle_bg" + std::to_string(n));
        for (const auto& name : names)
            fixtures::writePng((folder / "battleBG" / (name + ".png")).string(), 96, 64,
                [](int, int y) { return y < 46 ? 0xFF6C9A3Eu : 0xFF3B5A22u; });
    }

    // The hooks go first because they point into this fixture, and the screen is released before
    // the base takes its own parts down.
    void TearDown() override
    {
        BattleScreen::makeHeroFigure = nullptr;
        BattleScreen::makeMonsterFigure = nullptr;
        BattleScreen::resultPopups = {};
        screen.reset();
        ShellFixture::TearDown();
    }

    // Wraps a new fake clip in the set of functions the screen uses. `keep` is the fixture's own
    // pointer, so after another battle opens it refers to the newest figure.
    BattleFigure figure(const std::string& who, std::shared_ptr<FakeFigure>& keep)
    {
        keep = std::make_shared<FakeFigure>(who, journal);
        BattleFigure f;
        f.clip = keep;
        // The functions hold this copy and not the reference, so they stay with their own clip
        // even when `keep` is given a later one.
        auto clip = keep;
        f.setIdle = [clip](bool) { clip->idle(); };
        // Runs on its own timer of 1000 ms, outside the generations, so a movement started
        // meanwhile does not cut it. The journal line always names the hero, whatever `who` is.
        f.runAway = [clip, this](std::function<void()> onDone) {
            journal.push_back("hero:runAway");
            (void)engine::Clock::instance().callLater(1000, std::move(onDone));
        };
        f.setOnTouch = [clip](std::function<void()> onTouch) { clip->onTouch = std::move(onTouch); };
        f.playAppear = [clip] { clip->play("APPEARING"); };
        return f;
    }

    model::characters::Hero& hero() { return *Game::player->hero(); }

    // One of the shipped consumables, put into the player's inventory `count` times.
    std::shared_ptr<model::items::UseItem> carry(const std::string& name, unsigned count = 1)
    {
        auto item = Game::itemComponentsManager->getUseItem(name);
        for (unsigned i = 0; item && i < count; ++i)
            Game::player->inventory->addItem(std::static_pointer_cast<model::items::Item>(item));
        return item;
    }

    // The battle screen shown through the screen manager, as a map battle is.
    ScriptedBattle& open()
    {
        battle = std::make_shared<ScriptedBattle>(Game::player, monster);
        screens->activateScreen<::MapScreen>();
        frames(30);
        screens->activateBattle(battle);
        frames(30);
        screen = std::dynamic_pointer_cast<BattleScreen>(screens->activeScreen());
        // Drops the movements of the entrance, so the journal starts with what the test itself
        // sets off.
        journal.clear();
        return *battle;
    }

    // A hit of `damage` on the target side; the roll lists decide the dice.
    ScriptedBattle::Step hit(bool targetIsHero, double damage, double blocked = 0)
    {
        return [targetIsHero, damage, blocked](ScriptedBattle& b) {
            auto record = std::make_shared<MeleeActionResult>();
            record->round = b.round();
            record->targetIsHero = targetIsHero;
            record->damage = damage;
            record->blockedDamage = blocked;
            record->diceRolsHero = {targetIsHero ? 1u : 3u};
            record->diceRolsMonster = {targetIsHero ? 3u : 1u};
            // The two sides are of different classes, so one is cast to the common base to give
            // the conditional a single type.
            model::characters::BaseCharacter& target = targetIsHero
                ? static_cast<model::characters::BaseCharacter&>(*b.hero())
                : *b.monster();
            target.substractHealth(damage);
            return record;
        };
    }

    // Presses and releases at the centre of the button in stage coordinates, through the touch
    // processor, so a button that is covered or disabled behaves as it would under a finger.
    void tapButton(const std::string& name)
    {
        auto button = screen->button(name);
        ASSERT_TRUE(button);
        auto bounds = button->getBounds(stage.get());
        stage->touchProcessor().begin(1, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        stage->touchProcessor().end(1, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    // Runs the clock in frames until `done` answers true or `ms` have passed.
    bool runUntil(const std::function<bool()>& done, double ms = 20000)
    {
        for (double t = 0; t < ms; t += 1000.0 / 30) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }

    // Answers the oldest open sheet. The closer leaves the queue before it is called, because
    // closing one sheet may bring up the next and add its closer. `sheets` is not shortened and
    // stays a full history.
    void closeSheet()
    {
        ASSERT_FALSE(closers.empty());
        auto close = closers.front();
        closers.pop_front();
        if (close)
            close();
    }

    std::string log() const { return screen ? screen->log()->text() : ""; }
    static std::string text(const std::string& key) { return Utils::getLocalizedString(key); }

    // Entries read as figure, colon, movement, such as "monster:TAKEHIT_NORMAL", in the order the
    // movements were started.
    std::vector<std::string> journal;
    std::vector<std::string> sheets;
    std::deque<std::function<void()>> closers;
    // The result handed to the victory hook; null until a victory sheet has been asked for.
    std::shared_ptr<model::battle::BattleResult> victoryResult;
    std::shared_ptr<FakeFigure> heroClip, monsterClip;
    std::shared_ptr<model::characters::Monster> monster;
    std::shared_ptr<ScriptedBattle> battle;
    std::shared_ptr<BattleScreen> screen;
};

}
