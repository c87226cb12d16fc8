#pragma once
// A fresh registry whose application folder holds the real item data and texts, with
// the item tables loaded, English selected and the default texture variants.
#include "src/RegistryFixture.h"

#include "engine/core/Error.h"
#include "globals/UserSettings.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"

#include <deque>

class ItemsFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        copyShippedData({"items", "strings"});
        model::items::Item::installTextureLookup({});
        manager().load();
        setLocale("en-US");
    }

    void TearDown() override
    {
        model::items::Item::installTextureLookup({});
        RegistryFixture::TearDown();
    }

    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    static model::Player& player() { return *Game::player; }
    static void setLocale(const std::string& locale) { Game::userSettings->locale = locale; }
    static void setHeroLevel(unsigned level) { Game::player->hero()->level = level; }

    // The next draws of the one random source, in order.
    static void script(std::deque<double> values)
    {
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::move(values)));
    }
};
