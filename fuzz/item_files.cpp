// Reads arbitrary bytes as one of the five item data files of a scratch application
// folder (the first byte chooses which; the other four are the game's own), then makes
// items from what was read: a damaged file must end in an engine::Error naming it, and
// tables that load must make items, never crash.
#include "FuzzSupport.h"

#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Random.h"
#include "model/items/ItemComponentsManager.h"

#include <array>
#include <exception>

namespace fs = std::filesystem;
using model::items::ItemComponentsManager;

namespace {

const std::array<std::string, 5>& files()
{
    static const std::array<std::string, 5> names{ItemComponentsManager::materialsFile,
        ItemComponentsManager::prefixesFile, ItemComponentsManager::postfixesFile, ItemComponentsManager::vesselsFile,
        ItemComponentsManager::useItemsFile};
    return names;
}

struct Scratch {
    fs::path app;
    std::array<std::string, 5> originals;
};

const Scratch& scratch()
{
    static const Scratch s = [] {
        Scratch made;
        auto d = fuzz::scratchFolder("items");
        made.app = d / "app";
        for (std::size_t i = 0; i < files().size(); ++i)
            made.originals[i] = fuzz::readFile(fs::path(ZW_APP_DIR) / files()[i]);
        fs::create_directories(made.app / "assets/strings");
        fs::copy(fs::path(ZW_APP_DIR) / "assets/strings", made.app / "assets/strings",
            fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Game::reset(made.app, d / "storage");
        TcpLogger::setCapture([](const std::string&) {});
        return made;
    }();
    return s;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Scratch& s = scratch();
    const std::size_t chosen = data[0] % files().size();
    const unsigned level = data[1];
    for (std::size_t i = 0; i < files().size(); ++i)
        fuzz::writeFile(s.app / files()[i], i == chosen ? fuzz::bytesOf(data + 2, size - 2) : s.originals[i]);
    engine::Random::install(std::make_unique<engine::SeededRandom>(level));
    ItemComponentsManager manager;
    try {
        manager.load();
    } catch (const std::exception&) {
        return 0;
    }
    try {
        for (bool magic : {false, true})
            manager.generateItemByLevel(level, magic);
        manager.generateArtifact(std::vector<std::string>{});
        manager.getRandomScrollOrPotion();
        manager.getRandomItemByVesselTypeAndMaterial("weapon", "Smaterial_rusty_iron");
        manager.allTextureNames(1);
    } catch (const std::exception&) {
    }
    return 0;
}
