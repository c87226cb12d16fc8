// The tutorial over the real screens, with the built media: every stage reached from a
// new game and shown on the screen the game shows it on, its pointers on the controls
// they name, its fade over the whole screen at the stage's turn, and its texts clear of
// its pointers.
#include "src/screens/ScreenFixture.h"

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
#include "objects/ScrollableTextField.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/characters/MonsterDisplay.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/popup/GamePopup.h"
#include "screens/BattleScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

using namespace engine::display;

namespace {

class TutorialOnScreensTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        useShippedApplicationFolder();
        if (!std::filesystem::exists(appDir / "assets/media/startScenario.xml"))
            GTEST_SKIP() << "the tutorial's media are not built";
        seedDraws(5);
        startGame();
        Game::userSettings->locale = "en-US";
        makeManagers();
        GameStage::installHooks();
        ASSERT_TRUE(runFirstLoad()) << "the first assets did not load";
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

std::shared_ptr<DisplayObject> lookUp(const std::shared_ptr<DisplayObject>& root, const std::string& path);

struct StageCase {
    const char* stage;
    const char* screen;
    // The names of the controls pointed at: the main pointer's first, then the extras'
    // in order; "" for a pointer given by its direction only; "a/b/.." for the object
    // that holds b.
    std::vector<std::string> targets;
};

const std::vector<StageCase>& stageCases()
{
    static const std::vector<StageCase> cases = {
        {"map1", "MapScreen", {"tile3"}},
        {"map2", "MapScreen", {"tile1", "tile2", "tile3"}},
        {"map3", "MapScreen", {"tile1", "tile3"}},
        {"map4", "MapScreen", {"cube"}},
        {"map5", "MapScreen", {}},
        {"map6", "MapScreen", {"level", "health", "money"}},
        {"map7", "MapScreen", {"BUTTON_PAUSE"}},
        {"map8", "MapScreen", {"BUTTON_QUESTS"}},
        {"quests1", "QuestsScreen", {"BUTTON_BACK", "questsView/name/.."}},
        {"map9", "MapScreen", {"BUTTON_INVENTORY"}},
        {"inventory1", "InventoryScreen", {}},
        {"inventory2", "InventoryScreen", {"weapon", "shield", "armor", "use"}},
        {"inventory3", "InventoryScreen", {"panel"}},
        {"inventory4", "InventoryScreen", {"list_weapon/name/.."}},
        {"inventory5", "InventoryScreen", {"BUTTON_BACK"}},
        {"map10", "MapScreen", {"cube"}},
        {"map11", "MapScreen", {}},
        {"battle1", "BattleScreen", {"heroStatus", "enemyStatus"}},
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
            EXPECT_EQ(target, lookUp(stage, c.targets[i])) << c.targets[i];
            // On the control, or, for words, just beside them.
            const Rectangle on = target->getBounds(stage.get());
            const float dx = std::max({on.x - tip.x, 0.f, tip.x - on.right()});
            const float dy = std::max({on.y - tip.y, 0.f, tip.y - on.bottom()});
            EXPECT_LE(std::hypot(dx, dy), 5.f) << c.targets[i] << " is not at the tip at " << tip.x << ", " << tip.y
                                                << " but at " << on.x << ", " << on.y << " size " << on.width << " x "
                                                << on.height;
            // A label is pointed at where its words stand, not at the room its box leaves.
            if (auto label = std::dynamic_pointer_cast<TextField>(target); label && !label->text().empty()) {
                const Rectangle words = label->transformationMatrixTo(stage.get()).applyToRect(label->textBounds());
                EXPECT_TRUE(tip.x >= words.x && tip.x <= words.right())
                    << c.targets[i] << ": the tip at " << tip.x << " is beside its words, " << words.x << " to "
                    << words.right();
            }
            // Where the player is to tap the main pointer's control, its middle, nothing on
            // top takes the tap instead, not even the pointer.
            if (shown->isBlockerPresent() || i > 0)
                continue;
            auto hit = stage->hitTest({on.x + on.width / 2, on.y + on.height / 2}, true);
            bool overTarget = false;
            for (auto o = hit; o; o = o->parent())
                overTarget = overTarget || o == target;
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

namespace {

// --- what a stage may not hide: its pointers' controls, the things its words are about,
// the hero's face ---

// The shallowest shown object of that name under `root`, breadth first; "a/b" for b
// inside a, ".." for the parent of what the path found so far.
std::shared_ptr<DisplayObject> lookUp(const std::shared_ptr<DisplayObject>& root, const std::string& path)
{
    std::shared_ptr<DisplayObject> found = root;
    std::size_t from = 0;
    while (found && from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        from = slash + 1;
        if (name == "..") {
            found = found->parent();
            continue;
        }
        std::vector<std::shared_ptr<DisplayObject>> level = {found};
        found = nullptr;
        while (!level.empty() && !found) {
            std::vector<std::shared_ptr<DisplayObject>> next;
            for (const auto& object : level)
                if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object))
                    for (std::size_t i = 0; i < container->numChildren() && !found; ++i) {
                        auto child = container->getChildAt(i);
                        if (!child->visible() || std::dynamic_pointer_cast<ScenarioOverlay>(child))
                            continue;
                        if (child->name() == name)
                            found = child;
                        next.push_back(child);
                    }
            level = std::move(next);
        }
    }
    return found;
}

template <class Kind>
void collectShown(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out)
{
    if (!object->visible() || object->alpha() <= 0.01f || std::dynamic_pointer_cast<ScenarioOverlay>(object))
        return;
    if (std::dynamic_pointer_cast<Kind>(object)) {
        out.push_back(object);
        return;
    }
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object))
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            collectShown<Kind>(container->getChildAt(i), out);
}

// Where a control shows on the stage; a label by its words.
Rectangle shownBounds(DisplayObject& object, const DisplayObject* space)
{
    if (auto label = dynamic_cast<TextField*>(&object); label && !label->textBounds().isEmpty())
        return label->transformationMatrixTo(space).applyToRect(label->textBounds());
    return object.getBounds(space);
}

bool overlaps(const Rectangle& a, const Rectangle& b)
{
    const Rectangle both = a.intersection(b);
    return both.width > 0.5f && both.height > 0.5f;
}

std::string describe(const Rectangle& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " to " << r.right() << ", " << r.bottom() << ")";
    return out.str();
}

struct Subject {
    std::string what;
    Rectangle bounds;
    std::shared_ptr<DisplayObject> object = nullptr;
};

bool isWithin(const std::shared_ptr<DisplayObject>& object, const std::shared_ptr<DisplayObject>& container)
{
    for (auto o = object; o; o = o->parent())
        if (o == container)
            return true;
    return false;
}

struct SightCase {
    const char* stage;
    const char* screen;
    // Besides the pointers' controls, what the stage's words are about: names, or "rows"
    // (the item rows shown), "monster".
    std::vector<std::string> about;
    bool heroInSight = true;
};

const std::vector<SightCase>& sightCases()
{
    static const std::vector<SightCase> cases = {
        {"map1", "MapScreen", {}},
        {"map2", "MapScreen", {}},
        {"map3", "MapScreen", {}},
        {"map4", "MapScreen", {"cube"}},
        {"map5", "MapScreen", {"cube"}},
        {"map6", "MapScreen", {"expbar"}},
        {"map7", "MapScreen", {}},
        {"map8", "MapScreen", {}},
        {"quests1", "QuestsScreen", {}, false},
        {"map9", "MapScreen", {}},
        {"inventory1", "InventoryScreen", {"rows"}},
        {"inventory2", "InventoryScreen", {}},
        {"inventory3", "InventoryScreen", {"rows"}},
        {"inventory4", "InventoryScreen", {"rows"}},
        {"inventory5", "InventoryScreen", {}},
        {"map10", "MapScreen", {"cube"}},
        {"battle1", "BattleScreen", {"heroBar", "enemyBar", "monster"}},
        {"battle2", "BattleScreen", {}},
        {"battle3", "BattleScreen", {}, false},
        {"battle4", "BattleScreen", {}},
        {"battle5", "BattleScreen", {"heroBar", "enemyBar", "monster"}},
        {"map12", "MapScreen", {"health"}},
        {"map13", "MapScreen", {"cube"}},
        {"map15", "MapScreen", {}},
        {"town1", "TownScreen", {"BUTTON_ANKH", "BUTTON_RETURN", "BUTTON_QUESTS", "BUTTON_INVENTORY"}},
    };
    return cases;
}

}

// Both languages, every shown stage: each pointer lies wholly on the screen, its axis runs
// through the centre of its control and its tip stands on it or just beside its words;
// no pointer covers a text; the caption and the side texts leave the hero's face, the
// pointers' controls and what the words are about in sight; the skip button hides none
// of that, no pointer and no text.
TEST_F(TutorialOnScreensTest, PointersCaptionsAndSkipLeaveWhatTheStageTalksAboutInSight)
{
    for (const char* locale : {"en-US", "ru-RU"}) {
        Game::userSettings->locale = locale;
        for (const SightCase& c : sightCases()) {
            SCOPED_TRACE(std::string(c.stage) + " " + locale);
            // The first stages are read and tapped away on the map of "map1", whose view
            // that stage moved forward.
            const std::string name = c.stage;
            const bool onFirstMap = name == "map2" || name == "map3" || name == "map4";
            showStage(onFirstMap ? "map1" : name, c.screen);
            while (onFirstMap && scenario().stageName != name)
                scenario().advance();
            frames(30);
            ASSERT_EQ(scenario().stageName, c.stage);
            auto shown = overlay();
            ASSERT_TRUE(shown && shown->visible());
            const Rectangle screen{0, 0, 480, 320};
            auto root = std::static_pointer_cast<DisplayObject>(stage);

            std::vector<Subject> keep;
            for (const std::string& what : c.about) {
                std::vector<std::shared_ptr<DisplayObject>> found;
                if (what == "rows")
                    collectShown<objects::inventory::ItemPlace>(root, found);
                else if (what == "monster")
                    collectShown<MonsterDisplay>(root, found);
                else if (auto object = lookUp(root, what))
                    found.push_back(object);
                ASSERT_FALSE(found.empty()) << what << " is not on the screen";
                for (const auto& object : found)
                    keep.push_back({what, shownBounds(*object, stage.get()), object});
            }
            if (c.heroInSight) {
                std::vector<std::shared_ptr<DisplayObject>> heroes;
                collectShown<HeroDisplay>(root, heroes);
                ASSERT_FALSE(heroes.empty()) << "no hero on the screen";
                for (const auto& hero : heroes)
                    if (auto face = lookUp(hero, "head/face"))
                        keep.push_back({"the hero's face", face->getBounds(stage.get())});
            }

            const auto pointers = pointersOf(*shown);
            std::vector<Rectangle> pointerBounds;
            for (std::size_t i = 0; i < pointers.size(); ++i) {
                const Rectangle arrow = pointers[i]->getBounds(stage.get());
                pointerBounds.push_back(arrow);
                EXPECT_TRUE(arrow.x >= -0.5f && arrow.y >= -0.5f && arrow.right() <= 480.5f && arrow.bottom() <= 320.5f)
                    << "pointer " << i << " runs off the screen: " << describe(arrow);
                auto target = shown->targetOf(*pointers[i]);
                if (!target)
                    continue;
                const Rectangle control = shownBounds(*target, stage.get());
                keep.push_back({target->name(), control, target});
                const Point tip = pointers[i]->localToGlobal({0, 0});
                const Point ahead = pointers[i]->localToGlobal({0, 10});
                const float length = std::hypot(ahead.x - tip.x, ahead.y - tip.y);
                ASSERT_GT(length, 0);
                const Point way{(ahead.x - tip.x) / length, (ahead.y - tip.y) / length};
                const Point centre{control.x + control.width / 2, control.y + control.height / 2};
                const float aside = way.x * (centre.y - tip.y) - way.y * (centre.x - tip.x);
                EXPECT_LE(std::fabs(aside), 1.5f) << "pointer " << i << " at " << target->name() << " misses its centre "
                                                  << centre.x << ", " << centre.y << " by " << aside;
                const float dx = std::max({control.x - tip.x, 0.f, tip.x - control.right()});
                const float dy = std::max({control.y - tip.y, 0.f, tip.y - control.bottom()});
                EXPECT_LE(std::hypot(dx, dy), 5.f) << "pointer " << i << " stops short of " << target->name() << " "
                                                    << describe(control) << " at " << tip.x << ", " << tip.y;
            }

            // The texts that the stage explains (its pointers' controls' and its subjects'
            // words) and the overlay's own stay readable under the pointers; no text of the
            // screen lies under a caption.
            // Over the battle inventory only its own texts show.
            std::vector<std::shared_ptr<DisplayObject>> fields;
            std::shared_ptr<DisplayObject> onTop = root;
            for (std::size_t i = 0; i < stage->numChildren(); ++i)
                if (std::dynamic_pointer_cast<objects::battle_inventory::BattleInventoryPopup>(stage->getChildAt(i)))
                    onTop = stage->getChildAt(i);
            collectShown<TextField>(onTop, fields);
            std::vector<Subject> texts, explained;
            for (const auto& field : fields) {
                auto label = std::static_pointer_cast<TextField>(field);
                if (label->plainText().find_first_not_of(" \n") == std::string::npos)
                    continue;
                const Subject text{"\"" + label->plainText().substr(0, 30) + "\"", shownBounds(*label, stage.get())};
                texts.push_back(text);
                if (std::any_of(keep.begin(), keep.end(), [&](const Subject& k) { return k.object && isWithin(field, k.object); }))
                    explained.push_back(text);
            }
            for (const char* own : {ScenarioOverlay::TEXT, ScenarioOverlay::SIDE_TEXT})
                for (std::size_t i = 0; i < shown->numChildren(); ++i)
                    if (auto field = std::dynamic_pointer_cast<TextField>(shown->getChildAt(i));
                        field && field->name() == own && field->visible() && !field->plainText().empty())
                        explained.push_back({std::string("the overlay's ") + own, shownBounds(*field, stage.get())});
            for (std::size_t i = 0; i < pointers.size(); ++i)
                for (const Subject& text : explained)
                    EXPECT_FALSE(overlaps(pointerBounds[i], text.bounds))
                        << "pointer " << i << " " << describe(pointerBounds[i]) << " covers " << text.what << " "
                        << describe(text.bounds);

            // The caption's plates, and the skip button, hide none of it.
            std::vector<Subject> covers;
            for (std::size_t i = 0; i < shown->numChildren(); ++i)
                if (auto plate = shown->getChildAt(i); plate->name() == "textBacking" && plate->visible())
                    covers.push_back({"a caption", plate->getBounds(stage.get())});
            for (const Subject& cover : covers) {
                EXPECT_TRUE(screen.contains(cover.bounds.x, cover.bounds.y)
                    && screen.contains(cover.bounds.right() - 0.5f, cover.bounds.bottom() - 0.5f))
                    << cover.what << " runs off the screen: " << describe(cover.bounds);
                std::vector<Subject> hidden = keep;
                hidden.insert(hidden.end(), texts.begin(), texts.end());
                for (const Rectangle& arrow : pointerBounds)
                    hidden.push_back({"a pointer", arrow});
                for (const Subject& thing : hidden)
                    EXPECT_FALSE(overlaps(cover.bounds, thing.bounds))
                        << cover.what << " " << describe(cover.bounds) << " hides " << thing.what << " "
                        << describe(thing.bounds);
            }
            if (auto skip = shown->getChildByName(ScenarioOverlay::SKIP); skip && skip->visible()) {
                const Rectangle button = skip->getBounds(stage.get());
                std::vector<Subject> hidden = keep;
                hidden.insert(hidden.end(), texts.begin(), texts.end());
                hidden.insert(hidden.end(), covers.begin(), covers.end());
                for (const Rectangle& arrow : pointerBounds)
                    hidden.push_back({"a pointer", arrow});
                // In battle the log's whole window: its lines come while the stage is shown.
                if (auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
                    battle && onTop == root) {
                    const auto& log = battle->log();
                    const Point from = log->localToGlobal({0, 0});
                    const Point to = log->localToGlobal({log->field()->boxWidth(), log->visibleHeight()});
                    hidden.push_back({"the battle log", {from.x, from.y, to.x - from.x, to.y - from.y}});
                }
                for (const Subject& thing : hidden)
                    EXPECT_FALSE(overlaps(button, thing.bounds))
                        << "the skip button " << describe(button) << " hides " << thing.what << " " << describe(thing.bounds);
            }
        }
    }
}
