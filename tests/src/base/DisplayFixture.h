#pragma once
// A fresh registry plus the display side: an offscreen renderer, a stage, Assets over
// the test's application folder with the fixture data set copied in under the names
// a test asks for, and the world clock tied to the manual clock.
#include "../RegistryFixture.h"

#include "Assets.h"
#include "GameStage.h"
#include "base/SpriteAddedToStage.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

#include <set>

class DisplayFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        dropFonts();
        GameStage::reset();
        renderer = engine::render::Renderer::createOffscreen(480, 320);
        stage = engine::display::Stage::create();
        Assets::soundsManager.reset();
        Assets::musicManager.reset();
        Assets::setup(appDir);
        Assets::stage = stage;
        Assets::factory = std::make_shared<engine::anim::Factory>();
        engine::anim::WorldClock::instance().attach(engine::Clock::instance());
        SpriteAddedToStage::playEffect = [this](const std::string& id) { effects.push_back(id); };
    }

    void TearDown() override
    {
        // The managers first: their popups and screens still hold pictures and locks.
        GameStage::reset();
        engine::anim::WorldClock::instance().detach();
        SpriteAddedToStage::playEffect = nullptr;
        Assets::factory.reset();
        Assets::preInitFactory.reset();
        Assets::_assets.reset();
        dropFonts();
        RegistryFixture::TearDown();
    }

    // The game's fonts live in a registry of their own, beyond the assets: a font left
    // there by a test (or by a start of the whole shell) would lay out the next one's texts.
    static void dropFonts()
    {
        for (const char* font : {Assets::FontRumpelName, Assets::FontRumpelBorderName})
            engine::display::BitmapFont::unregisterFont(font);
    }

    // The fixture figures under data set `name` in the application's media.
    void installDataSet(const std::string& name)
    {
        auto folder = appDir / "assets/media/anim";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ZW_FIXTURES_DIR "/anim/figures_atlas.png", folder / "figures_atlas.png",
            std::filesystem::copy_options::skip_existing);
        std::filesystem::copy_file(ZW_FIXTURES_DIR "/anim/figures_atlas.xml", folder / "figures_atlas.xml",
            std::filesystem::copy_options::skip_existing);
        std::filesystem::copy_file(ZW_FIXTURES_DIR "/anim/figures.xml", folder / (name + ".xml"),
            std::filesystem::copy_options::overwrite_existing);
    }

    std::unique_ptr<engine::render::Renderer> renderer;
    std::shared_ptr<engine::display::Stage> stage;
    std::vector<std::string> effects;
};
