// Fuzzes the save game's reader with arbitrary file bytes: the cipher, the "savedata"
// check, the XML parser and the rebuilding of the state (items, consumables, quests,
// challenges, effects, values). Any input must end in a state or an engine::Error,
// never a crash, a hang or a huge allocation.
//
// The input is taken as the deciphered document when it starts with '<', else as the
// enciphered file, so the fuzzer reaches the reader's checks quickly either way.
#include "FuzzSupport.h"
#include "Game.h"
#include "common/Crypting.h"
#include "common/TcpLogger.h"
#include "engine/core/Random.h"
#include "engine/io/File.h"
#include "globals/SaveData.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/items/ItemComponentsManager.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#ifndef ZW_APP_DIR
#define ZW_APP_DIR "app"
#endif

namespace {

const std::string fuzzId = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";

void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A folder of this run alone, removed when it ends: parallel runs never share one.
    const auto storage = fuzz::scratchFolder("save");
    Game::reset(ZW_APP_DIR, storage);
    TcpLogger::setCapture([](const std::string&) {});
    engine::Random::install(std::make_unique<engine::SeededRandom>(1));
    Game::id = fuzzId;
    Game::itemComponentsManager->load();
    Game::mainModel = std::make_shared<model::MainModel>();
    Game::saveData->init(Game::player);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    setUpOnce();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        Game::saveData->create();
        if (!bytes.empty() && bytes[0] == '<')
            Game::saveData->readDocument(bytes);
        else
            Game::saveData->readDocument(common::Crypting::decrypt(bytes, fuzzId));
        Game::saveData->buildDocument();
    } catch (const std::exception&) {
        // Refused input is the expected outcome for nearly every case.
    }
    return 0;
}
