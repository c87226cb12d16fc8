#pragma once
// The display fixture plus what the shell's switching and popups need: the controls
// pictures at their real sizes, the fade and loading armatures, the two managers on
// the test stage with the model's hooks pointed at them, and an ad layer that records.
#include "BattleDiceArmatures.h"
#include "ScreenFixture.h"

#include "fixtures/display/FixtureArt.h"
#include "GameStage.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/SceneProbe.h"
#include "monetize/IAdverisment.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <string>
#include <vector>

// Records what the switches ask of the ad layer.
class RecordingAd : public IAdverisment {
public:
    void show() override { calls.push_back("show"); }
    void hide() override { calls.push_back("hide"); }
    void setPositionCenter(bool centre) override { calls.push_back(centre ? "centre" : "uncentre"); }
    void setSuspended(bool) override {}
    void showVideoAd() override { calls.push_back("video"); }
    engine::EventDispatcher* eventDispatcher() override { return nullptr; }
    unsigned lastV4VCAmount() const override { return 0; }
    bool videoEnabled() const override { return enabled; }

    // The banner and video calls only, without the centring hints.
    std::vector<std::string> adCalls() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c != "centre" && c != "uncentre")
                out.push_back(c);
        return out;
    }

    bool enabled = true;
    std::vector<std::string> calls;
};

class ShellFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        writeControls();
        writeAnimations();
        makeShell();
        GameStage::installHooks();
    }

    // A new recording ad layer and new managers on the stage.
    void makeShell()
    {
        ad = std::make_shared<RecordingAd>();
        GameStage::advertisment = ad;
        makeManagers();
        popups = GameStage::popupManager;
        screens = GameStage::screenManager;
    }

    void TearDown() override
    {
        popups.reset();
        screens.reset();
        ScreenFixture::TearDown();
    }

    // The clock alone, in one step.
    void advance(double ms) { engine::Clock::instance().advance(ms); }

    // The battle's dice armatures under data set `name`, and a box font in place of the
    // game's, as the battle screen and its widgets find them.
    void installBattleMedia(const std::string& name)
    {
        installDataSet(name);
        auto file = appDir / "assets/media/anim" / (name + ".xml");
        fixtures::writeText(file.string(), battleDiceArmatures(name));
        Assets::factory->parseDataSet(file.string());
        engine::Clock::instance().runPosted();
        const std::string dir = fixtures::freshDir(name + "-font");
        fixtures::writeBoxFont(dir, "box");
        engine::display::BitmapFont::registerFont(
            engine::display::BitmapFont::fromFiles(dir + "/box.png", dir + "/box.xml"), Assets::FontRumpelName);
    }

    bool onStage(const std::shared_ptr<engine::display::DisplayObject>& object) const
    {
        return object && object->stage() == stage.get();
    }

    std::shared_ptr<RecordingAd> ad;
    std::shared_ptr<PopupManager> popups;
    std::shared_ptr<ScreenManager> screens;

private:
    void writeControls()
    {
        using fixtures::Region;
        auto folder = appDir / "assets/media";
        std::filesystem::create_directories(folder);
        // The sizes of the game's own pictures: the popups are centred by them.
        std::vector<Region> regions = {
            {"controls/popup_bg", 0, 0, 720, 500, 0xFFE0D0B0},
            {"controls/popup_bg_small", 0, 500, 720, 250, 0xFFE0D0B0},
            {"controls/popup_amount_bg", 0, 750, 620, 440, 0xFFE0D0B0},
            {"controls/button_ok", 720, 0, 220, 100, 0xFF40A040},
            {"controls/button_yes", 720, 100, 120, 120, 0xFF40A040},
            {"controls/button_no", 840, 100, 120, 120, 0xFFA04040},
            {"controls/button_plus", 720, 220, 96, 96, 0xFF4040A0},
            {"controls/button_minus", 816, 220, 96, 96, 0xFF4040A0},
            {"controls/bar_ramka", 620, 750, 330, 50, 0xFF806040},
            {"controls/bar_begunok", 720, 320, 52, 70, 0xFF202020},
            {"controls/volume_bar", 620, 800, 340, 34, 0xFF806040},
            {"controls/volume_anchor", 780, 320, 56, 56, 0xFF202020},
            {"controls/button_highlight", 720, 400, 140, 140, 0x80FFFFFF},
            {"controls/button_shop", 720, 540, 140, 140, 0xFF808080},
        };
        fixtures::writeAtlas(folder.string(), "controls", 1024, 1200, regions);
        Assets::enqueueFile("controls.png", "controls");
        Assets::enqueueFile("controls.xml", "controlsXml");
        Assets::_assets->loadQueue([](double) {});
        advance(100);
    }

    void writeAnimations()
    {
        installDataSet("figures");
        auto folder = appDir / "assets/media/anim";
        // The fade covers the stage at half its movement and ends at the end; the
        // loading overlay only loops.
        fixtures::writeText((folder / "shell.xml").string(), R"(<dataset name="shell" atlas="figures_atlas">
  <armature name="fade"><bone name="root"/>
    <animation name="FADE_IN" duration="0.6" loop="1">
      <label name="FADE_SHROUD" time="0.3"/><label name="FADE_OUT" time="0.6"/>
    </animation>
  </armature>
  <armature name="loading"><bone name="root"/>
    <animation name="LOADING" duration="1" loop="0"/>
  </armature>
</dataset>
)");
        Assets::factory->parseDataSet((folder / "shell.xml").string());
        Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
        Assets::preInitFactory->parseDataSet((folder / "shell.xml").string());
        engine::Clock::instance().runPosted();
    }
};
