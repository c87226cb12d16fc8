// The scene kind "iteminfo": a generated item's picture on the stage, tapped, with its
// info card open over it, drawn with the built art:
//   zarkwell-dev scene iteminfo --level 5 --seed 7 --screenshot out.png
//     [--kind magic|artifact|plain|potion] [--count N] [--lang en|ru] [--closed]
// --closed leaves the card shut and shows the picture alone (with the stack size of
// a potion given --count).
#include "SceneRegistry.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/TextureAtlas.h"
#include "engine/io/File.h"
#include "globals/UserSettings.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemImage.h"
#include "objects/ItemInfoPopup.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using model::items::Item;

// Any --kind word other than artifact or potion reaches the last line, so "plain" and a misspelt
// kind both give a non-magic item. A potion request also ends there when no use items are loaded.
// The item comes from the shared random generator, so the caller must install the seeded one and
// load the components first.
std::shared_ptr<Item> makeItem(const dev::DevArgs& args)
{
    const auto& manager = *Game::itemComponentsManager;
    const std::string kind = args.get("--kind", "magic");
    // The floor is applied before the cast to unsigned: --level -3 becomes 1 instead of wrapping
    // to a huge level.
    const auto level = unsigned(std::max(1LL, args.getInt("--level", 1)));
    if (kind == "artifact")
        return manager.generateArtifact();
    // The draw is scaled to the list and cut to an index: with 8 potions a draw of 0.5 picks index
    // 4. The draw has to stay below 1 for the index to stay inside the list.
    if (kind == "potion" && !manager.useItems.empty())
        return manager.useItems[std::size_t(engine::Random::instance().next() * double(manager.useItems.size()))];
    return manager.generateItemByLevel(level, kind == "magic");
}

bool buildItemInfoScene(dev::SceneContext& scene)
{
    const fs::path appDir = scene.args.get("--app-dir", scene.appDir);
    const fs::path media = appDir / "assets" / "media";
    // Tested before the game registry is reset, so an unbuilt tree ends with a readable message
    // and nothing changed.
    if (!fs::exists(media / "atlasItems.xml") || !fs::exists(media / "controls.xml")) {
        std::fprintf(stderr, "scene iteminfo: no built media in %s (build the target media)\n", media.string().c_str());
        return false;
    }
    try {
        const auto storage = fs::temp_directory_path() / "zarkwell-dev-iteminfo";
        // Emptied on every run, so saves and settings left by an earlier run can't change the
        // picture.
        fs::remove_all(storage);
        fs::create_directories(storage);
        Game::reset(appDir, storage);
        Game::startUp();
        // Installed after startUp, so whatever the start-up draws doesn't shift the seeded
        // sequence the item is made from. Moving it changes which item a given seed shows.
        engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 7)));
        const std::string lang = scene.args.get("--lang", "en");
        // Only ru and ru-RU select Russian; every other value falls back to English.
        Game::userSettings->locale = lang == "ru" || lang == "ru-RU" ? "ru-RU" : "en-US";
        Game::itemComponentsManager->load();
        Game::player->hero()->level = unsigned(std::max(1LL, scene.args.getInt("--level", 1)));

        auto stage = scene.app.stage();
        stage->setColor(0x231C17);
        Assets::setup(appDir);
        Assets::stage = stage;
        engine::anim::WorldClock::instance().attach(engine::Clock::instance());
        GameStage::screenManager = std::make_shared<ScreenManager>(stage);
        GameStage::popupManager = std::make_shared<PopupManager>(stage);
        GameStage::installHooks();

        // Made before Assets::init is called, so a missing item can still fail the build through
        // the return value.
        auto item = makeItem(scene.args);
        if (!item) {
            std::fprintf(stderr, "scene iteminfo: no item generated\n");
            return false;
        }
        const auto count = unsigned(std::max(1LL, scene.args.getInt("--count", 1)));
        const bool closed = scene.args.has("--closed");
        // Everything is captured by value, because the callback must stay valid even if it runs
        // after this function has returned. In that case the catch below no longer covers what it
        // throws.
        Assets::init([stage, item, count, closed, media] {
            if (!Assets::_assets->getTextureAtlas("atlasItems"))
                Assets::_assets->addTextureAtlas("atlasItems",
                    std::make_shared<engine::display::TextureAtlas>(
                        engine::display::Texture::fromFile((media / "atlasItems.png").string()),
                        engine::io::readFile(media / "atlasItems.xml"), (media / "atlasItems.xml").string()));
            // A row of the game: a picture on the 960 x 640 grid at half scale.
            auto row = std::make_shared<ItemImage>(item, count);
            row->setName("row");
            row->setScale(0.5f);
            row->setShowInfo(true);
            row->setPosition(20, 20);
            stage->addChild(row);
            std::printf("%s\n  bonus: %s\n  magic: %s\n  %s\n  buy %.0f, sell %.0f\n", item->fullName().c_str(),
                item->commonBonus().c_str(), item->magicBonus().c_str(), item->fullDescription().c_str(),
                item->buyValue(), item->sellValue());
            // The touch handler is called directly, with the row as its own target, so the card
            // opens without a finger or a hit test. The row is already on the stage with its info
            // switched on by then.
            if (!closed)
                row->onTouched(row);
        });
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene iteminfo: %s\n", error.what());
        return false;
    }
}

const dev::SceneKindRegistration itemInfo({"iteminfo",
    "--level N [--seed S] [--kind magic|artifact|plain|potion] [--count N] [--lang en|ru] [--closed]: an item's "
    "picture and its info card (give --frames 60 or more)",
    buildItemInfoScene});

}
