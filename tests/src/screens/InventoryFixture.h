#pragma once
// The inventory's screen tests start on the map (where its back button leaves to) with
// seeded draws and a bag that holds no consumables: each test carries the stacks it needs.
#include "QuestScreensFixture.h"

#include "model/InventoryModel.h"
#include "model/Player.h"

#include <memory>

class InventoryFixture : public QuestScreensFixture {
protected:
    void SetUp() override
    {
        QuestScreensFixture::SetUp();
        seedDraws(5);
        dropConsumables();
        switchTo<MapScreen>();
    }
};
