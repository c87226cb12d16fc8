// The scene kinds of the figures and the sheets a battle or a step ends with, drawn
// with the built art on the 480 x 320 stage:
//   zarkwell-dev scene figure --species NAME|hero|all [--look skeleton|reaper]
//       [--level 5] [--movement M] [--locale ru-RU] --screenshot F
//   zarkwell-dev scene victory [--items 5] [--level-ups 1] --screenshot F
//   zarkwell-dev scene death [--toll 1000] --screenshot F
//   zarkwell-dev scene questpopup --kind quest|challenge|challengecomplete [--failed] --screenshot F
// A species is named by its armature or its file ("erick" and "eric" both work).
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/Factory.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/characters/MonsterDisplay.h"
#include "screens/PopupManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using model::characters::Monster;

// The floor of 1 is applied while the value is still signed, so `--level 0` or `--level -3` gives
// level 1 instead of wrapping round to a huge unsigned number.
unsigned levelOf(const dev::DevArgs& args)
{
    return unsigned(std::max(1LL, args.getInt("--level", 5)));
}

// The registry, the assets with the fonts, the items and the figures' data sets;
// `build` runs once they are loaded.
bool startScene(dev::SceneContext& scene, const std::string& name, std::function<void()> build)
{
    dev::SceneContext local{scene.app, scene.assets, scene.args, scene.args.get("--app-dir", scene.appDir),
        scene.sourceDir};
    // One file of the built media stands for all of it. The test comes before the shell starts, so
    // a missing build ends in a plain message and false, with nothing to take down.
    if (!fs::exists(fs::path(local.appDir) / "assets" / "media" / "controls.xml")) {
        std::fprintf(stderr, "scene %s: no built media in %s (build the target media)\n", name.c_str(),
            local.appDir.c_str());
        return false;
    }
    try {
        dev::startShellScene(local, "zarkwell-dev-" + name, scene.args.get("--locale", "en-US"));
        // With a fixed seed, 7 unless `--seed` says otherwise, the draws from engine::Random
        // repeat from run to run, so two screenshots of the same scene can be compared.
        engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 7)));
        Game::itemComponentsManager->load();
        // Set before `build` can run, because the quest popup scene reads the hero's level back
        // for its reward items.
        Game::player->hero()->level = levelOf(scene.args);
        const fs::path appDir = local.appDir;
        // The callback owns copies of the path and of `build`, since it may run after startScene
        // has returned and `local` is gone.
        Assets::init([appDir, build = std::move(build)] {
            // A set whose file is absent, or which the factory already holds, is passed over. The
            // parsing comes before `build`, as the figures are made from these sets.
            for (const char* set : {"Zarkwell1", "monsters", "erick"}) {
                const fs::path file = appDir / Assets::dataSetPath(set);
                if (fs::exists(file) && !Assets::factory->hasDataSet(set))
                    Assets::factory->parseDataSet(file.string(), set);
            }
            build();
        });
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene %s: %s\n", name.c_str(), error.what());
        return false;
    }
}

// The hero's gear of a level: a weapon, a shield and an armour with its helmet.
void dressHero(unsigned level)
{
    auto& manager = *Game::itemComponentsManager;
    for (const char* vessel : {"Svessel_longSword", "Svessel_shield_knight", "Svessel_armor"}) {
        // Steel starts at level 5: `--level 4` dresses the hero in iron, and the default level in
        // steel. A vessel the manager has no item for is skipped and the rest still go on.
        auto item = manager.getItem(vessel, level >= 5 ? "Smaterial_steel" : "Smaterial_iron");
        if (!item)
            continue;
        Game::player->inventory->addItem(item);
        Game::player->inventory->equipItem(item);
    }
}

// Loads the species files one after another until a file name or an armature equals `name`
// exactly. The species loaded here serves only for that comparison; the monster returned is made
// afresh at the wanted level. Null means that nothing matched, and callers must test for it.
std::shared_ptr<Monster> monsterNamed(const std::string& name, unsigned level)
{
    for (const std::string& file : Monster::speciesFiles()) {
        auto species = std::make_shared<Monster>();
        species->load(file);
        if (file == name || species->armature == name)
            return Monster::createMonsterByLevel(file, level);
    }
    return nullptr;
}

// The look travels through the shared Game::player, not through the display, so it has to stay
// unchanged until this figure has been put on the stage.
std::shared_ptr<BaseCharacterDisplay> heroFigure(const std::string& look)
{
    Game::player->skinName = look;
    return std::make_shared<HeroDisplay>(0.5f);
}

// Puts a figure on the stage with its gear and, if a movement is named, plays it in a loop. A
// `scale` of 0 keeps the size the figure was made with, which the single-figure scenes use.
void placeFigure(const std::shared_ptr<BaseCharacterDisplay>& figure, float x, float y, float scale,
    const std::string& movement)
{
    figure->setPosition(x, y);
    // The sign of scaleX is carried over: a mirrored figure given 0.17 gets -0.17 and goes on
    // facing the same way.
    if (scale > 0)
        figure->setScale(figure->scaleX() < 0 ? -scale : scale);
    if (auto stage = Assets::stage.lock())
        stage->addChild(figure);
    // The gear follows addChild because the hero takes his look on reaching the stage. Both casts
    // are tried, and the one that does not fit the figure yields null and does nothing.
    if (auto hero = std::dynamic_pointer_cast<HeroDisplay>(figure))
        hero->updateItems();
    if (auto monster = std::dynamic_pointer_cast<MonsterDisplay>(figure))
        monster->updateItems();
    if (!movement.empty())
        figure->playLoop(movement);
}

// The field is 58 wide, so starting at x - 29 centres it on the figure. Slots lie 60 apart, which
// leaves 2 between neighbouring labels; auto scaling fits longer names into that width.
void label(const std::string& text, float x, float y)
{
    auto field = std::make_shared<engine::display::TextField>(58, 12, text, Assets::FontRumpelBorderName, 9, 0xFFFFBD);
    field->setHAlign(engine::display::HAlign::Center);
    field->setAutoScale(true);
    field->setPosition(x - 29, y + 2);
    if (auto stage = Assets::stage.lock())
        stage->addChild(field);
}

void buildAllFigures(unsigned level, const std::string& movement)
{
    dressHero(level);
    // Two rows of eight, feet on the row's line; the hero reads his look as he reaches
    // the stage, so each look is placed as soon as it is made.
    std::size_t slot = 0;
    // Slot 0 stands at (30, 140), slot 7 at (450, 140) and slot 8 at (30, 290). The grid has room
    // for sixteen: slot 16 would get the same place as slot 8.
    auto place = [&](const std::string& name, const std::shared_ptr<BaseCharacterDisplay>& figure) {
        const float x = 30 + float(slot % 8) * 60;
        const float y = slot < 8 ? 140 : 290;
        placeFigure(figure, x, y, 0.17f, movement);
        label(name, x, y);
        ++slot;
    };
    for (const char* look : {"", "skeleton", "reaper"})
        place(*look ? std::string("hero ") + look : "hero", heroFigure(look));
    // The last hero left "reaper" in the shared player, so the look is cleared once all three are
    // placed.
    Game::player->skinName.clear();
    // A species that yields no monster takes no slot, so the rows stay without gaps.
    for (const std::string& file : Monster::speciesFiles())
        if (auto monster = monsterNamed(file, level))
            place(monster->armature, std::make_shared<MonsterDisplay>(monster));
}

bool buildFigureScene(dev::SceneContext& scene)
{
    const std::string species = scene.args.get("--species", "hero");
    const std::string look = scene.args.get("--look", "");
    const std::string movement = scene.args.get("--movement", "");
    const unsigned level = levelOf(scene.args);
    // The options are read beforehand and captured by value, as the callback may outlive this call
    // and its `scene` reference.
    return startScene(scene, "figure", [species, look, movement, level] {
        if (species == "all")
            return buildAllFigures(level, movement);
        // The gear is equipped before the figure is made and placed, so that updateItems finds it
        // in the inventory.
        if (species == "hero") {
            dressHero(level);
            return placeFigure(heroFigure(look), 240, 290, 0, movement);
        }
        auto monster = monsterNamed(species == "erick" ? "eric" : species, level);
        if (!monster) {
            std::fprintf(stderr, "scene figure: no species %s\n", species.c_str());
            return;
        }
        placeFigure(std::make_shared<MonsterDisplay>(monster), 240, 290, 0, movement);
    });
}

// Makes up a battle's outcome: experience and gold are fixed, while the level-ups and items follow
// the options. It needs the item manager loaded, so it is called from inside the `build` callback.
std::shared_ptr<model::battle::BattleResult> resultOf(const dev::DevArgs& args)
{
    auto result = std::make_shared<model::battle::BattleResult>();
    const unsigned level = levelOf(args);
    result->levelUps = double(args.getInt("--level-ups", 1));
    result->expEarned = 36;
    result->expToLevelUp = 142;
    result->goldEarned = 118;
    auto& manager = *Game::itemComponentsManager;
    const long long count = std::max(0LL, args.getInt("--items", 3));
    // The last picture is a stack of potions: five copies fold into one.
    for (long long i = 0; i < count; ++i) {
        // With `--items 3` two items are generated and the third turn adds the same potion five
        // times: seven entries, three pictures. The test `i > 0` keeps a single item a generated
        // one.
        if (i == count - 1 && i > 0 && !manager.useItems.empty()) {
            for (int copy = 0; copy < 5; ++copy)
                result->items.push_back(manager.useItems.front());
        } else if (auto item = manager.generateItemByLevel(level, i % 2 == 1)) {
            result->items.push_back(item);
        }
    }
    return result;
}

bool buildVictoryScene(dev::SceneContext& scene)
{
    // The arguments are copied into the callback, and the result is made there, after startScene
    // has loaded the items.
    return startScene(scene, "victory", [args = scene.args] {
        GameStage::popupManager->showVictoryPopup(resultOf(args));
    });
}

bool buildDeathScene(dev::SceneContext& scene)
{
    // A negative toll is shown as 0.
    const double toll = double(std::max(0LL, scene.args.getInt("--toll", 1000)));
    return startScene(scene, "death", [toll] { GameStage::popupManager->showDeath(toll); });
}

// Chooses the popup by `--kind`; a word that is neither "challenge" nor "challengecomplete" gets
// the completed quest. `--failed` and `--items` matter only to "challengecomplete".
bool buildQuestPopupScene(dev::SceneContext& scene)
{
    const std::string kind = scene.args.get("--kind", "quest");
    const bool failed = scene.args.has("--failed");
    const long long items = std::max(0LL, scene.args.getInt("--items", 3));
    return startScene(scene, "questpopup", [kind, failed, items] {
        auto challenge = model::challenges::ChallengeFactory::create("model.challenges::StayAliveChallenge");
        if (kind == "challenge") {
            GameStage::popupManager->showChallengePopup(challenge);
        } else if (kind == "challengecomplete") {
            challenge->status = failed ? "failure" : "success";
            // A failed challenge gets no rewards, whatever `--items` says. The list is filled
            // before the popup is shown, so the popup can read it whole.
            for (long long i = 0; !failed && i < items; ++i)
                challenge->rewardItems.push_back(
                    Game::itemComponentsManager->generateItemByLevel(Game::player->hero()->level, i == 0));
            GameStage::popupManager->showChallengeCompleted(challenge);
        } else {
            auto quest = std::make_shared<model::quests::KillAnyMonstersQuest>();
            quest->count = 5;
            quest->status = "success";
            quest->rewardItem = quest->getRewardItem();
            GameStage::popupManager->showQuestCompletedPopup(quest);
        }
    });
}

// These static objects register the scene kinds during static initialisation; a builder runs only
// when its kind is asked for.
const dev::SceneKindRegistration figure({"figure",
    "--species NAME|hero|all [--look skeleton|reaper] [--level 5] [--movement M] [--locale ru-RU]: the hero or a "
    "monster with its gear",
    buildFigureScene});
const dev::SceneKindRegistration victory({"victory",
    "[--items 5] [--level-ups 1] [--level 5] [--locale ru-RU]: the victory sheet with its strip of items",
    buildVictoryScene});
const dev::SceneKindRegistration death({"death", "[--toll 1000] [--locale ru-RU]: the death sheet", buildDeathScene});
const dev::SceneKindRegistration questPopup({"questpopup",
    "--kind quest|challenge|challengecomplete [--failed] [--items N] [--locale ru-RU]: the quest and challenge popups",
    buildQuestPopupScene});

}
