#pragma once
// The inventory's screen tests start on the map (where its back button leaves to) with
// seeded draws and a bag that holds no consumables: each test carries the stacks it needs.
#include "QuestScreensFixture.h"

#include "engine/core/Random.h"
#include "model/InventoryModel.h"
#include "model/Player.h"

#include <algorithm>
#include <memory>
#include <vector>

class InventoryFixture : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        engine::Random::install(std::make_unique<engine::SeededRandom>(5));
        auto& inventory = *Game::player->inventory;
        for (const auto& stack : std::vector(inventory.useItems))
            std::erase(inventory.allItems, stack);
        inventory.useItems.clear();
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
};
