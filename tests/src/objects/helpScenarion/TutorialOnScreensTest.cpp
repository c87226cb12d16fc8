// The tutorial over the real screens, with the built media: every stage reached from a
// new game and shown on the screen the game shows it on, its pointers on the controls
// they name, its fade over the whole screen at the stage's turn, and its texts clear of
// its pointers.
#include "src/base/DisplayFixture.h"

#include "Game.h"
#include "GameStage.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "globals/InputLock.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/popup/GamePopup.h"
#include "screens/BattleScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <cmath>
#include <functional>

using namespace engine::display;

namespace {

class TutorialOnScreensTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        useShippedApplicationFolder();
        if (!std::filesystem::exists(appDir / "assets/media/startScenario.xml"))
            GTEST_SKIP() << "the tutorial's media are not built";
        engine::Random::install(std::make_unique<engine::SeededRandom>(5));
        Game::startUp();
        Game::userSettings->locale = "en-US";
        Assets::setup(appDir);
        Assets::stage = stage;
        GameStage::screenManager = std::make_shared<ScreenManager>(stage);
        GameStage::popupManager = std::make_shared<PopupManager>(stage);
        GameStage::installHooks();
        bool ready = false;
        Assets::init([&ready] { ready = true; });
        runUntil([&] { return ready; });
        ASSERT_TRUE(ready) << "the first assets did not load";
    }

    void TearDown() override
    {
        GameStage::screenManager.reset();
        GameStage::popupManager.reset();
        DisplayFixture::TearDown();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Clock::instance().advance(1000.0 / 30);
            stage->advanceFrame(1.0 / 30);
        }
    }
    void runUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frames(1);
    }
    static bool settled()
    {
        auto screens = GameStage::screenManager;
        return screens->activeScreen() && !screens->isSwitching();
    }
    globals::StartScenarioModel& scenario() { return *Game::scenario; }

    // A new game moved on to `name`, and the screen of the stage shown as the game shows
    // it then; "battle3" is opened from "battle2" by the battle's inventory button.
    void showStage(const std::string& name, const std::string& screen)
    {
        Game::newGame();
        const std::string before = name == "battle3" ? "battle2" : name;
        while (scenario().isEnabled && scenario().stageName != before)
            scenario().advance();
        // The walk of "map14" ends on the first town, where the town button shows.
        if (name == "map15")
            for (uint32_t i = 1; i < 40; ++i)
                if (Game::mapModel->getTile(i)->typeIndex == -1) {
                    Game::player->globalPosition = i;
                    break;
                }
        if (screen == "BattleScreen")
            GameStage::screenManager->activateBattle(std::make_shared<model::battle::BattleModel>(
                Game::player, model::characters::Monster::generateMonsterByLevel(1)));
        else
            GameStage::screenManager->activateScreen(screen);
        runUntil([] { return settled(); });
        if (name == "battle3") {
            auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
            ASSERT_TRUE(battle);
            runUntil([&] { return battle->isEnabled(); });
            frames(30);
            SceneProbe probe(stage);
            probe.tapAt(probe.centreOf(*battle->button(BattleScreen::BUTTON_INVENTORY)));
        }
        // The screen's own entrances (a town rising, a sheet sliding in) play out.
        frames(90);
    }

    // The live overlay: on the screen, or on the stage above the battle inventory.
    std::shared_ptr<ScenarioOverlay> overlay() const
    {
        std::shared_ptr<ScenarioOverlay> found;
        std::function<void(const DisplayObjectContainer&)> visit = [&](const DisplayObjectContainer& c) {
            for (std::size_t i = 0; i < c.numChildren() && !found; ++i) {
                auto child = c.getChildAt(i);
                if (auto o = std::dynamic_pointer_cast<ScenarioOverlay>(child))
                    found = o;
                else if (auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
                    visit(*inner);
            }
        };
        visit(*stage);
        return found;
    }
};

struct StageCase {
    const char* stage;
    const char* screen;
    // The names of the controls pointed at: the main pointer's first, then the extras'
    // in order; "" for a pointer given by its direction only.
    std::vector<std::string> targets;
};

const std::vector<StageCase>& stageCases()
{
    static const std::vector<StageCase> cases = {
        {"map1", "MapScreen", {""}},
        {"map2", "MapScreen", {"", "", ""}},
        {"map3", "MapScreen", {"", ""}},
        {"map4", "MapScreen", {"cube"}},
        {"map5", "MapScreen", {}},
        {"map6", "MapScreen", {"level", "health", "money"}},
        {"map7", "MapScreen", {"BUTTON_PAUSE"}},
        {"map8", "MapScreen", {"BUTTON_QUESTS"}},
        {"quests1", "QuestsScreen", {"BUTTON_BACK", "questsView"}},
        {"map9", "MapScreen", {"BUTTON_INVENTORY"}},
        {"inventory1", "InventoryScreen", {}},
        {"inventory2", "InventoryScreen", {"weapon", "shield", "armor", "use"}},
        {"inventory3", "InventoryScreen", {"panel"}},
        {"inventory4", "InventoryScreen", {"list_weapon"}},
        {"inventory5", "InventoryScreen", {"BUTTON_BACK"}},
        {"map10", "MapScreen", {"cube"}},
        {"map11", "MapScreen", {}},
        {"battle1", "BattleScreen", {"heroBar", "enemyBar"}},
        {"battle2", "BattleScreen", {"BUTTON_INVENTORY"}},
        {"battle3", "BattleScreen", {"BUTTON_USE"}},
        {"battle4", "BattleScreen", {"BUTTON_ATTACK"}},
        {"battle5", "BattleScreen", {"", ""}},
        {"battle6", "BattleScreen", {}},
        {"map12", "MapScreen", {"BUTTON_REST"}},
        {"map13", "MapScreen", {}},
        {"map14", "MapScreen", {}},
        {"map15", "MapScreen", {"BUTTON_TOWN"}},
        {"town1", "TownScreen", {"BUTTON_HEALING", "BUTTON_SHOP", "BUTTON_QUESTGIVER"}},
    };
    return cases;
}

// The shown pointers of the overlay: the main one first, then the extras.
std::vector<std::shared_ptr<DisplayObject>> pointersOf(ScenarioOverlay& overlay)
{
    std::vector<std::shared_ptr<DisplayObject>> out;
    if (auto main = overlay.getChildByName(ScenarioOverlay::POINTER); main && main->visible())
        out.push_back(main);
    for (const auto& extra : overlay.extras())
        if (extra->name() == ScenarioOverlay::EXTRA_POINTER)
            out.push_back(extra);
    return out;
}

TEST_F(TutorialOnScreensTest, EveryStagePointsAtItsControlsAndFadesTheWholeScreen)
{
    ASSERT_EQ(stageCases().size(), globals::StartScenarioModel::stages().size());
    for (const StageCase& c : stageCases()) {
        SCOPED_TRACE(c.stage);
        showStage(c.stage, c.screen);
        ASSERT_EQ(scenario().stageName, c.stage);
        auto shown = overlay();
        ASSERT_TRUE(shown) << "no overlay on " << c.screen;
        const bool hidden = std::string(c.stage) == "map11" || std::string(c.stage) == "battle6"
            || std::string(c.stage) == "map14";
        EXPECT_EQ(shown->visible(), !hidden);
        if (hidden)
            continue;

        const auto pointers = pointersOf(*shown);
        ASSERT_EQ(pointers.size(), c.targets.size());
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            const Point tip = pointers[i]->parent()->localToGlobal({pointers[i]->x(), pointers[i]->y()});
            EXPECT_TRUE(tip.x >= 0 && tip.y >= 0 && tip.x < 480 && tip.y < 320) << "pointer " << i << " off the screen";
            auto target = shown->targetOf(*pointers[i]);
            if (c.targets[i].empty()) {
                EXPECT_FALSE(target) << "pointer " << i;
                continue;
            }
            ASSERT_TRUE(target) << c.targets[i] << " is not on the screen";
            EXPECT_EQ(target->name(), c.targets[i].substr(c.targets[i].rfind('/') + 1));
            EXPECT_TRUE(target->getBounds(stage.get()).contains(tip.x, tip.y))
                << c.targets[i] << " is not under the tip at " << tip.x << ", " << tip.y << " but at "
                << target->getBounds(stage.get()).x << ", " << target->getBounds(stage.get()).y << " size "
                << target->getBounds(stage.get()).width << " x " << target->getBounds(stage.get()).height;
            // A label is pointed at where its words stand, not at the room its box leaves.
            if (auto label = std::dynamic_pointer_cast<TextField>(target); label && !label->text().empty()) {
                const Rectangle words = label->transformationMatrixTo(stage.get()).applyToRect(label->textBounds());
                EXPECT_TRUE(tip.x >= words.x && tip.x <= words.right())
                    << c.targets[i] << ": the tip at " << tip.x << " is beside its words, " << words.x << " to "
                    << words.right();
            }
            // Where the player is to tap the main pointer's control, nothing on top takes the tap instead.
            if (shown->isBlockerPresent() || i > 0)
                continue;
            auto hit = stage->hitTest(tip, true);
            bool overTarget = false;
            for (auto o = hit; o; o = o->parent())
                overTarget = overTarget || o == target || o == pointers[i];
            EXPECT_TRUE(overTarget) << c.targets[i] << " lies under something else";
        }

        // The grid's corners and centre all lie on the fade picture, as it is turned.
        auto fadeHolder = std::dynamic_pointer_cast<DisplayObjectContainer>(shown->getChildByName(ScenarioOverlay::FADE));
        ASSERT_TRUE(fadeHolder && fadeHolder->numChildren() == 1);
        auto fade = fadeHolder->getChildAt(0);
        const Rectangle picture = fade->getBounds(fade.get());
        for (Point corner : {Point{0, 0}, Point{960, 0}, Point{0, 640}, Point{960, 640}, Point{480, 320}}) {
            const Point local = fade->globalToLocal(shown->localToGlobal(corner));
            EXPECT_TRUE(local.x >= picture.x - 0.5f && local.y >= picture.y - 0.5f
                && local.x <= picture.right() + 0.5f && local.y <= picture.bottom() + 0.5f)
                << "corner " << corner.x << ", " << corner.y << " is left bare";
        }

        // The text reads clear of every pointer.
        auto text = shown->getChildByName<TextField>(ScenarioOverlay::TEXT);
        ASSERT_TRUE(text);
        const Rectangle own = text->textBounds();
        const Point from = text->localToGlobal({own.x, own.y}), to = text->localToGlobal({own.right(), own.bottom()});
        const Rectangle lines{from.x, from.y, to.x - from.x, to.y - from.y};
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            const Rectangle arrow = pointers[i]->getBounds(stage.get());
            EXPECT_TRUE(arrow.intersection(lines).isEmpty()) << "pointer " << i << " covers the text";
            if (auto target = shown->targetOf(*pointers[i]))
                EXPECT_TRUE(target->getBounds(stage.get()).intersection(lines).isEmpty())
                    << "the text covers " << target->name();
        }
    }
}

// The read-and-tap stages take their tap under the input lock too: the map holds it
// through the walk of "map5", and a tap on the overlay there moves on at once.
TEST_F(TutorialOnScreensTest, ATapWhileLockedStillAdvances)
{
    struct Case {
        const char* stage;
        const char* screen;
        const char* next;
    };
    for (const Case& c : {Case{"map1", "MapScreen", "map2"}, Case{"map5", "MapScreen", "map6"},
             Case{"inventory1", "InventoryScreen", "inventory2"}, Case{"battle1", "BattleScreen", "battle2"},
             Case{"town1", "TownScreen", ""}}) {
        SCOPED_TRACE(c.stage);
        showStage(c.stage, c.screen);
        ASSERT_EQ(scenario().stageName, c.stage);
        auto lock = InputLock::take();
        ASSERT_TRUE(Game::isLocked());
        SceneProbe(stage).tapAt({240, 200});
        if (*c.next) {
            EXPECT_EQ(scenario().stageName, c.next);
            EXPECT_TRUE(scenario().isEnabled);
        } else {
            EXPECT_FALSE(scenario().isEnabled) << "the last tap ends the tutorial";
        }
        lock.release();
        // The end of the tutorial asks nothing more of this test: its message is closed.
        frames(5);
        for (int i = 0; i < 3 && GameStage::popupManager->messagePopup() && GameStage::popupManager->messagePopup()->stage(); ++i) {
            SceneProbe(stage).tap("BUTTON_OK");
            frames(5);
        }
    }
}

}
