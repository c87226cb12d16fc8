#pragma once
// The road fixture with the whole model of a running game: item data loaded, a main
// model, the save game over a new-game state, a scripted yes/no answer, and helpers to
// lay out the road, make battles with a chosen outcome and read the save back.
#include "src/model/RoadFixture.h"

#include "Game.h"
#include "engine/io/File.h"
#include "engine/core/Error.h"
#include "globals/MapTileLeveData.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

class WorldFixture : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        startModel();
    }

    // The model half of a start over the current folders, without the file of a save.
    void startModel()
    {
        if (Game::id.empty())
            Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"; // the install GUID of a desktop
        Game::itemComponentsManager->load();
        Game::mainModel = std::make_shared<model::MainModel>();
        Game::saveData->init(Game::player);
        Game::saveData->create();
        Game::hooks.askYesNo = [this](const std::string& message, std::function<void()> onYes,
                                   std::function<void()> onNo) {
            questions.push_back(message);
            const bool yes = answers.empty() ? false : answers.front();
            if (!answers.empty())
                answers.pop_front();
            if (yes && onYes)
                onYes();
            else if (!yes && onNo)
                onNo();
        };
    }

    // A road file of ordinary "plentiful" tiles of danger 0 with the given kinds at the
    // given places (towns at 1 and 13 unless placed otherwise), read by a new registry.
    void layRoad(const std::map<uint32_t, int32_t>& kinds, uint32_t length = 300)
    {
        std::string text = "<mapTilesSaveData><tiles>";
        for (uint32_t i = 0; i < length; ++i) {
            int32_t code = (i == 1 || i == 13) ? model::MapTileModel::checkpointCode : 0;
            if (auto it = kinds.find(i); it != kinds.end())
                code = it->second;
            text += "<tile index=\"" + std::to_string(i) + "\" typeIndex=\"" + std::to_string(code)
                + "\" dangerLevel=\"0\"/>";
        }
        text += "</tiles></mapTilesSaveData>";
        writeStorage("save/mapTilesSave.xml", text);
        resetRegistry();
        startModel();
    }

    // Every tile up to `index` counts as explored at the hero's level.
    void explore(uint32_t index)
    {
        const uint32_t position = player().globalPosition;
        player().globalPosition = index;
        Game::mapTileLevelData->onMove();
        player().globalPosition = position;
    }

    std::shared_ptr<model::battle::BattleModel> battle(const std::string& species, unsigned level, bool won,
        bool fled = false, unsigned usedItems = 0)
    {
        auto monster = model::characters::Monster::createMonsterByLevel(species, level);
        auto result = std::make_shared<model::battle::BattleModel>(Game::player, monster);
        result->isHeroWinner = won || fled;
        result->fledBattle = fled;
        result->usedItems = usedItems;
        if (!won && !fled)
            Game::player->hero()->health = 0;
        return result;
    }

    // A real step onto the tile at `at`, explored, with no save file before it.
    std::shared_ptr<model::MapUpdateResult> stepAt(uint32_t at)
    {
        explore(at);
        player().globalPosition = at;
        forgetSave();
        return mainModel().requestMapUpdate();
    }

    bool saveWritten() { return inStorage(globals::SaveData::fileName); }
    void forgetSave() { engine::io::removeFile(storageDir / globals::SaveData::fileName); }

    static model::Player& player() { return *Game::player; }
    static model::MainModel& mainModel() { return *Game::mainModel; }

    std::deque<bool> answers;        // the next yes/no answers; no when empty
    std::vector<std::string> questions;
};
