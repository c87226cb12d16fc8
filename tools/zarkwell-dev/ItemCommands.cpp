// Item commands: print generated items with their stats, prices and texture names, and
// list every texture name the item data can produce (the list the item art is drawn to).
// Both run over a fresh registry whose storage is a temporary folder.
#include "DevCommand.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/core/Random.h"
#include "globals/UserSettings.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "base/persistent/FieldTable.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// A registry over the application folder and a throw-away storage folder, with the
// item data loaded.
class ItemWorld {
public:
    // Reads --app-dir, --seed and --lang itself, so both commands accept them. Game::reset comes
    // first because the lines after it work on the Game's registry objects.
    explicit ItemWorld(const dev::DevArgs& options)
    {
        // The folder name draws on the system's entropy rather than on engine::Random, so two runs
        // with the same --seed still get different folders.
        std::random_device entropy;
        _storage = std::filesystem::temp_directory_path() / ("zarkwell-dev-items-" + std::to_string(entropy()));
        std::filesystem::create_directories(_storage);
        Game::reset(options.get("--app-dir", ZW_APP_DIR), _storage);
        // With --seed S the draws repeat from run to run; without it the generator is
        // default-constructed.
        engine::Random::install(options.has("--seed")
                ? std::make_unique<engine::SeededRandom>(options.getInt("--seed", 1))
                : std::make_unique<engine::SeededRandom>());
        const std::string lang = options.get("--lang", "en");
        // Anything but "ru" or "ru-RU" falls back to English: "de" gives en-US.
        Game::userSettings->locale = lang == "ru" || lang == "ru-RU" ? "ru-RU" : "en-US";
        Game::itemComponentsManager->load();
    }
    ~ItemWorld()
    {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_storage, ignored);
    }

private:
    std::filesystem::path _storage;
};

// The separator goes in only once the text is non-empty: {"a", "b"} gives "a, b", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The item is taken by non-const reference because initTextures must run on it before its texture
// names, and those of its attached items, are read below.
void printItem(unsigned index, model::items::Item& item)
{
    item.initTextures();
    std::printf("%u. %s\n", index, item.fullName().c_str());
    std::string stats;
    for (const auto& [key, value] : item.addedStats)
        stats += (stats.empty() ? "" : ", ") + key + " " + persistent::numberText(value);
    std::printf("   stats: %s\n", stats.c_str());
    std::printf("   bonus:%s\n", item.mainParam().c_str());
    std::printf("   value: %s, buy: %s, sell: %s\n", Helper::formatNumber(item.fullGoldValue()).c_str(),
        Helper::formatNumber(item.buyValue()).c_str(), Helper::formatNumber(item.sellValue()).c_str());
    std::printf("   textures: %s\n", joined(item.textureNames).c_str());
    for (const auto& attached : item.attachedItems)
        std::printf("   %s: %s\n", attached.slotPath.c_str(), joined(attached.textureNames).c_str());
}

// The world lives inside the try block, so an exception removes the temporary folder before the
// message is printed and 1 is returned.
int printItems(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    try {
        ItemWorld world(options);
        // A negative level becomes 0 and a count below 1 becomes 1.
        const auto level = static_cast<unsigned>(std::max(0LL, options.getInt("--level", 1)));
        const auto count = static_cast<unsigned>(std::max(1LL, options.getInt("--count", 10)));
        // The hero's level is at least 1, while the generator still receives the raw value:
        // --level 0 means hero level 1 and items asked for at level 0.
        Game::player->hero()->level = std::max(level, 1u);
        for (unsigned i = 1; i <= count; ++i) {
            // --artifacts takes precedence: the level and --magic are not passed to
            // generateArtifact.
            auto item = options.has("--artifacts") ? Game::itemComponentsManager->generateArtifact()
                                                   : Game::itemComponentsManager->generateItemByLevel(level,
                                                       options.has("--magic"));
            // A null item ends the list early, and the command still returns 0.
            if (!item)
                break;
            printItem(i, *item);
            // Each artifact joins the inventory before the next is generated, so later draws run
            // with the earlier ones already owned.
            if (options.has("--artifacts"))
                Game::player->inventory->addItem(item);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "items: %s\n", error.what());
        return 1;
    }
    return 0;
}

int printTextures(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    try {
        ItemWorld world(options);
        // At least one variant is asked for, even with --variants 0.
        const auto variants = static_cast<unsigned>(
            std::max(1LL, options.getInt("--variants", model::items::Item::defaultVariantCount)));
        for (const std::string& name : Game::itemComponentsManager->allTextureNames(variants))
            std::printf("%s\n", name.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "textures: %s\n", error.what());
        return 1;
    }
    return 0;
}

// Constructed during static initialisation, which hands over the name, the usage text and the
// handler without an explicit call here.
const dev::DevCommandRegistration itemsCommand({"items",
    "items [--level N] [--count N] [--lang en|ru] [--seed S] [--magic] [--artifacts]: generated items with "
    "stats, prices and texture names",
    printItems});
const dev::DevCommandRegistration texturesCommand({"textures",
    "textures [--variants N]: every texture name the item data can produce, one per line", printTextures});

}
