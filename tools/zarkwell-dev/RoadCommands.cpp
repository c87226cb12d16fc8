// Road and monster commands: print a generated road, and every species at a level.
// Both run over a fresh registry whose storage is a temporary folder, so the player's
// own road file is never touched.
#include "DevCommand.h"

#include "Game.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "globals/MapTileLeveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/MapModel.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// `text` padded with blanks to `width` letters (UTF-8 letters, not bytes).
std::string pad(const std::string& text, std::size_t width)
{
    // Width is counted in letters because printf's own padding counts bytes, and a Cyrillic letter
    // takes two in UTF-8. A text that fills the width or runs over it is not cut and still gets
    // one blank, so the next column never touches it: "abc" at width 5 gets two blanks, at width 3
    // one.
    const std::size_t letters = engine::utf8::length(text);
    return text + std::string(width > letters ? width - letters : 1, ' ');
}

// A registry over the application folder and a throw-away storage folder.
class DevWorld {
public:
    // The registry must be reset before the locale is written, since the settings object is
    // reached through Game. Both commands build their DevWorld before touching any other Game
    // member.
    explicit DevWorld(const dev::DevArgs& options)
    {
        // A random number in the folder name keeps runs started side by side out of each other's
        // storage.
        std::random_device entropy;
        _storage = std::filesystem::temp_directory_path() / ("zarkwell-dev-road-" + std::to_string(entropy()));
        std::filesystem::create_directories(_storage);
        // With --storage-dir the game works in that folder instead; the temporary one is still
        // made and is the only one removed at the end.
        Game::reset(options.get("--app-dir", ZW_APP_DIR), options.get("--storage-dir", _storage.string()));
        if (options.has("--seed"))
            engine::Random::install(std::make_unique<engine::SeededRandom>(options.getInt("--seed", 1)));
        // Only "ru" and "ru-RU" choose Russian; any other word falls back to en-US.
        std::string lang = options.get("--lang", "en");
        Game::userSettings->locale = lang == "ru" || lang == "ru-RU" ? "ru-RU" : "en-US";
    }
    ~DevWorld()
    {
        // The error_code overload reports a failed removal through its argument instead of
        // throwing, which in a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_storage, ignored);
    }

private:
    std::filesystem::path _storage;
};

// Bosses, tutorial and explored range are all set before getTiles is called, so the tiles are
// requested with those choices in place.
int printRoad(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    DevWorld world(options);
    // Zero or a negative number becomes 1, which also keeps the cast to unsigned from turning it
    // into a huge count.
    auto count = static_cast<uint32_t>(std::max(1LL, options.getInt("--tiles", 100)));
    Game::player->bossesEnabled = options.has("--bosses");
    if (options.has("--tutorial"))
        Game::scenario->start();
    // The explored range and hero level, so that the level column shows something.
    Game::player->globalPosition = static_cast<unsigned>(options.getInt("--explored", 0));
    // The position was written straight into the player, so the move has to be announced by hand,
    // and only after the new position is in place.
    Game::mapTileLevelData->onMove();

    std::printf("%-7s %-14s %-6s %s\n", "index", "kind", "danger", "level");
    for (const auto& tile : Game::mapModel->getTiles(0, count))
        std::printf("%-7u %-14s %-6u %u\n", tile->index, tile->type.c_str(), tile->dangerLevel, tile->level());
    return 0;
}

// The player's hero raised to the level and dressed in one item of the level per type.
void prepareHero(unsigned level)
{
    auto& player = *Game::player;
    // A hero already at or above the level is left alone; the loop relies on levelUp raising the
    // level each time.
    while (player.hero()->level < level)
        mechanics::ExpMechanics::levelUp(player);
    for (const char* type : {"weapon", "armor", "shield"}) {
        // The generator takes a level but no type, so items are drawn until one fits. After 200
        // misses the slot stays as it was and the hero fights without that piece, with no message.
        for (int attempt = 0; attempt < 200; ++attempt) {
            auto item = Game::itemComponentsManager->generateItemByLevel(level);
            if (item && item->type() == type) {
                // The item goes into the inventory first and is equipped from there.
                player.inventory->addItem(item);
                player.inventory->equipItem(item);
                break;
            }
        }
    }
}

// The share of automatic battles that the prepared hero wins against the species.
double winShare(const std::string& file, unsigned level, int fights)
{
    // Each fight starts with a new monster and a hero at full health without effects, so wounds
    // from one battle do not weigh on the next. The gear given by prepareHero is not renewed
    // between fights.
    int won = 0;
    for (int n = 0; n < fights; ++n) {
        auto monster = model::characters::Monster::createMonsterByLevel(file, level);
        Game::player->effects.clear();
        Game::player->hero()->resetHealth();
        model::battle::BattleModel battle(Game::player, monster);
        battle.startAuto();
        won += battle.isHeroWinner ? 1 : 0;
    }
    // The 100.0 makes the division a floating-point one: 13 wins in 20 fights give 65. No fights
    // give 0 instead of a division by zero.
    return fights > 0 ? 100.0 * won / fights : 0;
}

int printMonsters(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    DevWorld world(options);
    auto level = static_cast<unsigned>(std::max(0LL, options.getInt("--level", 1)));
    // The components have to be loaded before prepareHero asks the same manager to generate items.
    Game::itemComponentsManager->load();
    auto fights = static_cast<int>(options.getInt("--fights", 0));
    // Level 0 is allowed for the monsters, but the hero is then prepared for level 1.
    if (fights > 0)
        prepareHero(std::max(level, 1u));

    std::printf("%-16s %-30s %-10s %-5s %-4s %7s %5s %8s %7s %4s  %s%s\n", "file", "name", "type", "boss", "min",
        "health", "mana", "strength", "defense", "dice", fights > 0 ? "hero wins %  " : "", "gear");
    // The monster printed here never fights: winShare creates its own, so the stats and gear shown
    // are those of an untouched one.
    for (const std::string& file : model::characters::Monster::speciesFiles()) {
        auto m = model::characters::Monster::createMonsterByLevel(file, level);
        std::string gear;
        for (const auto& item : m->items)
            gear += (gear.empty() ? "" : ", ") + item->fullName();
        // The cast drops the fraction, so 2 wins in 3 show as 66. Width 13 matches the header text
        // "hero wins %  ", and both vanish together when no fights are asked for.
        std::string share = fights > 0 ? pad(std::to_string(static_cast<int>(winShare(file, level, fights))), 13) : "";
        // The name goes through pad at 31 letters, the header's 30 plus its blank, so Russian
        // names keep the columns straight.
        std::printf("%-16s %s%-10s %-5s %-4u %7u %5u %8g %7g %4u  %s%s\n", file.c_str(), pad(m->specieName(), 31).c_str(),
            m->type.c_str(), m->isBoss ? "yes" : "no", m->minLevel, m->actualMaxHealth(), m->actualMaxMana(),
            m->actualStrength(), m->actualDefense(), m->actualDiceMelee(), share.c_str(), gear.c_str());
    }
    return 0;
}

const dev::DevCommandRegistration roadCommand({"road",
    "road [--tiles N] [--seed S] [--bosses] [--tutorial] [--explored I]  print a fresh road: index, kind, danger, level",
    printRoad});
const dev::DevCommandRegistration monstersCommand({"monsters",
    "monsters [--level L] [--seed S] [--lang en|ru] [--fights N]  every species at the level, its stats and the hero's wins",
    printMonsters});

}
