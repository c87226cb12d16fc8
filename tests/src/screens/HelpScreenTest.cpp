/*
 * Drives the real help and credits screens on a test stage and checks what a player would see and
 * where taps lead. The fixture replaces the static hook HelpPage::openLink, so a tapped link is
 * recorded in the opened list. Each test that needs a screen goes through show, which waits for
 * the switch to finish before buttons are looked up and tapped by name.
 */
#include "MenuFixture.h"

#include "engine/device/LinkOpener.h"
#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "globals/UserSettings.h"
#include "objects/help/HelpPage.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenuScreen.h"

class HelpScreenTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The lambda captures this and is stored in a static member, so it must be cleared in
        // TearDown before the fixture object goes away.
        HelpPage::openLink = [this](const std::string& link) { opened.push_back(link); };
    }
    void TearDown() override
    {
        HelpPage::openLink = nullptr;
        MenuFixture::TearDown();
    }
    // Switches and waits until the switch has completed.
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& name)
    {
        GameStage::screenManager->activateScreen(name);
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        advance(1000);
        // The cast gives null when another kind of screen is active, so callers assert the result
        // before using it.
        return std::dynamic_pointer_cast<Screen>(GameStage::screenManager->activeScreen());
    }
    std::vector<std::string> opened;
};

TEST_F(HelpScreenTest, NextAndPreviousWalkThePagesAndHideAtTheEnds)
{
    auto help = show<HelpScreen>("HelpScreen");
    ASSERT_TRUE(help);
    engine::display::SceneProbe probe(stage);
    auto next = probe.find(HelpScreen::BUTTON_NEXT);
    auto previous = probe.find(HelpScreen::BUTTON_PREVIOUS);
    struct Step {
        const char* tap;  // nullptr: as built
        unsigned page;
    };
    // Walks up to page 5 and back to page 1. The first step has no tap, so it checks the state
    // right after building.
    for (const Step& s : {Step{nullptr, 1}, Step{HelpScreen::BUTTON_NEXT, 2}, Step{HelpScreen::BUTTON_NEXT, 3},
             Step{HelpScreen::BUTTON_NEXT, 4}, Step{HelpScreen::BUTTON_NEXT, 5}, Step{HelpScreen::BUTTON_PREVIOUS, 4},
             Step{HelpScreen::BUTTON_PREVIOUS, 3}, Step{HelpScreen::BUTTON_PREVIOUS, 2},
             Step{HelpScreen::BUTTON_PREVIOUS, 1}}) {
        if (s.tap)
            probe.tap(s.tap);
        ASSERT_EQ(help->pageIndex(), s.page) << (s.tap ? s.tap : "built");
        // pageIndex counts from 1 while pages() counts from 0: at page 2 only pages()[1] may be
        // visible.
        for (unsigned i = 0; i < HelpScreen::pageCount; ++i)
            EXPECT_EQ(help->pages()[i]->visible(), i + 1 == s.page) << "page " << i + 1 << " at " << s.page;
        EXPECT_EQ(previous->visible(), s.page > 1) << s.page;
        EXPECT_EQ(next->visible(), s.page < HelpScreen::pageCount) << s.page;
    }
}

TEST_F(HelpScreenTest, LinkLinesOpenTheCommunityPageOfTheLanguage)
{
    for (const char* locale : {"en-US", "ru-RU"}) {
        Game::userSettings->locale = locale;
        opened.clear();
        auto help = show<HelpScreen>("HelpScreen");
        ASSERT_TRUE(help);
        engine::display::SceneProbe probe(stage);
        for (unsigned page = 1; page <= HelpScreen::pageCount; ++page) {
            const auto& link = help->pages()[page - 1]->linkLine();
            // Page 4 is the one page without a link line, so the walk makes four link taps, one
            // for each other page.
            EXPECT_EQ(link == nullptr, page == 4) << "page " << page;
            if (link)
                probe.tap("page" + std::to_string(page) + "/" + HelpPage::LINK_NAME);
            // The next button is hidden on the last page, so there is nothing to tap there.
            if (page < HelpScreen::pageCount)
                probe.tap(HelpScreen::BUTTON_NEXT);
        }
        const bool english = std::string(locale) == "en-US";
        // Comparing the whole list also catches a tap that opened nothing or opened twice.
        EXPECT_EQ(opened, std::vector<std::string>(4, HelpPage::communityLink(english))) << locale;
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "HelpScreen");
    }
}

TEST_F(HelpScreenTest, TheDefaultCommunityPagesShipInTheApplicationFolder)
{
    engine::device::LinkOpener opener(appDir);
    // Both languages are resolved against the application folder, and an empty target counts as a
    // page that cannot be opened.
    for (bool english : {true, false})
        EXPECT_FALSE(opener.target(HelpPage::communityLink(english)).empty()) << HelpPage::communityLink(english);
    EXPECT_NE(HelpPage::communityLink(true), HelpPage::communityLink(false));
}

TEST_F(HelpScreenTest, HelpAndCreditsReturnToTheTitleMenu)
{
    for (const char* name : {"HelpScreen", "CreditsScreen"}) {
        // Each round starts from the title menu, so that is the screen to return to.
        ASSERT_TRUE(show<MainMenuScreen>("MainMenuScreen"));
        ASSERT_TRUE(show<BaseScreen>(name)) << name;
        // The credits screen is tapped with the help screen's constant, so both back buttons must
        // answer to the same name.
        engine::display::SceneProbe(stage).tap(HelpScreen::BUTTON_BACK);
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen") << name;
    }
}
