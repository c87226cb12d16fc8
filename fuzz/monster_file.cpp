// Reads arbitrary bytes as a monster species file (or, when the first byte is odd, as
// the level prefixes file) of a scratch application folder, then scales the monster to
// a level: a damaged file must end in an engine::Error naming it, never a crash.
#include "FuzzSupport.h"

#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Random.h"
#include "mechanics/EncounterMechanics.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

#include <exception>

namespace fs = std::filesystem;
using model::characters::Monster;

namespace {

const fs::path& application()
{
    static const fs::path dir = [] {
        auto d = fuzz::scratchFolder("monster");
        fs::remove_all(d / "app");
        fs::create_directories(d / "app/assets");
        fs::copy(fs::path(ZW_APP_DIR) / "assets/items", d / "app/assets/items", fs::copy_options::recursive);
        fs::copy(fs::path(ZW_APP_DIR) / "assets/strings", d / "app/assets/strings", fs::copy_options::recursive);
        Game::reset(d / "app", d / "storage");
        TcpLogger::setCapture([](const std::string&) {});
        engine::Random::install(std::make_unique<engine::SeededRandom>(1));
        Game::itemComponentsManager->load();
        return d / "app";
    }();
    return dir;
}

const std::string& realPrefixes()
{
    static const std::string text = fuzz::readFile(fs::path(ZW_APP_DIR) / Monster::prefixFile);
    return text;
}

const std::string& realSpecies()
{
    static const std::string text = [] {
        for (const auto& entry : fs::directory_iterator(fs::path(ZW_APP_DIR) / "assets/monsters"))
            return fuzz::readFile(entry.path());
        return std::string();
    }();
    return text;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool prefixes = data[0] & 1;
    const unsigned level = data[1];
    const std::string bytes = fuzz::bytesOf(data + 2, size - 2);
    fuzz::writeFile(application() / Monster::prefixFile, prefixes ? bytes : realPrefixes());
    fuzz::writeFile(application() / "assets/monsters/fuzz.xml", prefixes ? realSpecies() : bytes);
    Monster::monsterPrefixes.clear();
    try {
        auto monster = Monster::createMonsterByLevel("fuzz", level);
        monster->specieName();
        monster->actualMaxHealth();
    } catch (const std::exception&) {
    }
    return 0;
}
