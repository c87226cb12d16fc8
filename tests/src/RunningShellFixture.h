#pragma once
// The real shell over the shipped data, headless: the tests that start the whole game
// and watch its screens follow one another frame by frame.
#include "GameStage.h"
#include "ZarkwellMobile.h"
#include "engine/app/App.h"
#include "engine/io/Folders.h"
#include "monetize/AdMober.h"
#include "screens/ScreenManager.h"

#include "src/RegistryFixture.h"

#include <memory>
#include <string>

class RunningShellFixture : public RegistryFixture {
protected:
    static constexpr double frameMs = 1000.0 / 30;

    // The shipped data, the folders and a fresh ad mediator; the shell starts with
    // startShell().
    void SetUp() override
    {
        RegistryFixture::SetUp();
        useShippedApplicationFolder();
        engine::io::Folders::instance().set(appDir, storageDir, root / "external");
        AdMober::reset();
    }
    void TearDown() override
    {
        stopShell();
        RegistryFixture::TearDown();
    }

    void startShell()
    {
        engine::app::AppOptions options;
        options.headless = true;
        app = std::make_unique<engine::app::App>(options);
        shell = std::make_unique<ZarkwellMobile>(*app);
    }
    void stopShell()
    {
        shell.reset();
        app.reset();
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->frame(frameMs);
    }
    // A screen is on the stage and no switch is under way.
    static bool settled()
    {
        auto& screens = GameStage::screenManager;
        return screens && screens->activeScreen() && !screens->isSwitching();
    }
    // Frames until `name` is the settled screen; false after `limitMs` of game time.
    bool settledOn(const std::string& name, double limitMs = 30000)
    {
        for (double t = 0; t < limitMs && !settledAs(name); t += frameMs)
            app->frame(frameMs);
        return settledAs(name);
    }

    std::unique_ptr<engine::app::App> app;
    std::unique_ptr<ZarkwellMobile> shell;

private:
    static bool settledAs(const std::string& name)
    {
        return settled() && GameStage::screenManager->activeScreenName() == name;
    }
};
