/*
 * Prepares the assets that the result sheets and item cards look up by name, and gives their tests
 * small helpers for making items, splitting texts and working the stage. SetUp runs the parent's
 * first and then adds fonts and pictures, so a test may open a sheet straight away. TearDown goes
 * the other way round and takes the fonts out before the parent cleans up. A test that needs a
 * picture to be missing has to remove it itself.
 */
#pragma once
// The end-of-battle sheets and the quest popups on the shell's test stage: their
// pictures as flat boxes at the real sizes, a box font under both face names, the
// shipped item data and texts, and flat layers for every item a test makes.
#include "src/objects/characters/FiguresFixture.h"

#include "engine/display/BitmapFont.h"
#include "engine/display/Button.h"
#include "objects/ItemImage.h"
#include "objects/ItemInfoPopup.h"
#include "model/items/UseItem.h"

class SheetsFixture : public FiguresFixture {
protected:
    void SetUp() override
    {
        FiguresFixture::SetUp();
        const std::string dir = fixtures::freshDir("sheets-font");
        fixtures::writeBoxFont(dir, "box");
        // The files are read once for each face, so the two names have separate font objects and
        // can be unregistered one by one.
        for (const char* face : {Assets::FontRumpelName, Assets::FontRumpelBorderName})
            engine::display::BitmapFont::registerFont(
                engine::display::BitmapFont::fromFiles(dir + "/box.png", dir + "/box.xml"), face);
        struct Picture {
            const char* name;
            int width, height;
        };
        for (const Picture& p : {Picture{"victory/bg", 760, 560}, Picture{"victory/death_sign", 400, 160},
                 Picture{"victory/challenge_victory_sign", 400, 160}, Picture{"victory/challenge_fail_sign", 400, 160},
                 Picture{"victory/button_forward", 96, 96}, Picture{"victory/button_backward", 96, 96},
                 Picture{"victory/item_container", 157, 157}, Picture{"challenge/bg", 720, 480},
                 Picture{"controls/item_info_bg", 820, 540}, Picture{"controls/magic_glow", 157, 157},
                 Picture{"controls/artifact_glow", 157, 157}})
            Assets::_assets->addTexture(p.name, flatTexture(p.width, p.height, 0x403020));
        Utils::reset();
    }

    void TearDown() override
    {
        for (const char* face : {Assets::FontRumpelName, Assets::FontRumpelBorderName})
            engine::display::BitmapFont::unregisterFont(face);
        FiguresFixture::TearDown();
    }

    engine::display::SceneProbe probe{nullptr};
    // Makes a new probe from the current stage on each call. The reference is to the one member,
    // so a later call overwrites what an earlier reference shows.
    engine::display::SceneProbe& scene()
    {
        probe = engine::display::SceneProbe(stage);
        return probe;
    }

    // `count` pieces of equipment with their pictures' layers.
    std::vector<std::shared_ptr<model::items::Item>> swords(int count)
    {
        std::vector<std::shared_ptr<model::items::Item>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(item("Svessel_longSword"));
        return made;
    }

    // Returns the first shipped consumable itself, not a copy, after adding a small picture under
    // its texture name.
    std::shared_ptr<model::items::Item> potion()
    {
        auto first = Game::itemComponentsManager->useItems.front();
        Assets::_assets->addTexture(first->textureName(), flatTexture(30, 30, 0xA02020));
        return first;
    }

    // Splits at line breaks and keeps empty lines: "a\n" gives "a" and "", and an empty text gives
    // one empty line.
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        out.push_back(text.substr(start));
        return out;
    }
};
