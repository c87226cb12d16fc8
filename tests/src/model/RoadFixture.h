#pragma once
// The registry fixture with the game's own data files in the application folder and
// helpers to script the road's draws.
#include "src/RegistryFixture.h"

#include "engine/core/Random.h"

#include <deque>
#include <filesystem>
#include <memory>

class RoadFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        copyShippedData();
        resetRegistry();
    }

    static void seed(uint64_t value) { engine::Random::install(std::make_unique<engine::SeededRandom>(value)); }
    static void script(std::deque<double> values, uint64_t fallbackSeed = 1)
    {
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::move(values), fallbackSeed));
    }
};
