/*
 * Walks the help pages and their community links, and checks the way back to the title menu from
 * help and credits. The fixture puts a recorder in place of HelpPage::openLink, so tapped links
 * end up in a list and no browser is started. ScopedLinks sets the configured pages through
 * environment variables, and the tests do this before building the screen whose links they check.
 */
#include "MenuFixture.h"

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "globals/UserSettings.h"
#include "objects/help/HelpPage.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenuScreen.h"

#include <cstdlib>

namespace {

// The community pages set for the two languages while it lives (empty: none set).
class ScopedLinks {
public:
    ScopedLinks(const std::string& english, const std::string& russian)
    {
        set("ZARKWELL_COMMUNITYLINKENGLISH", english);
        set("ZARKWELL_COMMUNITYLINKRUSSIAN", russian);
    }
    // Leaves both variables unset rather than putting back earlier values, so the next case starts
    // with none.
    ~ScopedLinks()
    {
        ::unsetenv("ZARKWELL_COMMUNITYLINKENGLISH");
        ::unsetenv("ZARKWELL_COMMUNITYLINKRUSSIAN");
    }

private:
    // An empty value removes the variable, so "none set" means absent and not present but empty.
    // The final 1 lets a new value replace an old one.
    static void set(const char* name, const std::string& value)
    {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
};

}

class HelpScreenTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The hook is shared by all pages and holds this fixture's pointer, so TearDown has to
        // clear it before the fixture goes away.
        HelpPage::openLink = [this](const std::string& link) { opened.push_back(link); };
    }
    void TearDown() override
    {
        HelpPage::openLink = nullptr;
        MenuFixture::TearDown();
    }
    // The help pages build for a second after the switch.
    template <class Screen>
    std::shared_ptr<Screen> show()
    {
        return show<Screen>(std::string(screenNameOf<Screen>()));
    }
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& name)
    {
        return MenuFixture::show<Screen>(name, 1000);
    }
    // Links in the order they were tapped, repeats included.
    std::vector<std::string> opened;
};

TEST_F(HelpScreenTest, NextAndPreviousWalkThePagesAndHideAtTheEnds)
{
    auto help = show<HelpScreen>();
    ASSERT_TRUE(help);
    engine::display::SceneProbe probe(stage);
    auto next = probe.find(HelpScreen::BUTTON_NEXT);
    auto previous = probe.find(HelpScreen::BUTTON_PREVIOUS);
    struct Step {
        const char* tap;  // nullptr: as built
        unsigned page;
    };
    // Walks from page 1 up to 5 and back down, so both ends are reached and each page between them
    // is entered from either side.
    for (const Step& s : {Step{nullptr, 1}, Step{HelpScreen::BUTTON_NEXT, 2}, Step{HelpScreen::BUTTON_NEXT, 3},
             Step{HelpScreen::BUTTON_NEXT, 4}, Step{HelpScreen::BUTTON_NEXT, 5}, Step{HelpScreen::BUTTON_PREVIOUS, 4},
             Step{HelpScreen::BUTTON_PREVIOUS, 3}, Step{HelpScreen::BUTTON_PREVIOUS, 2},
             Step{HelpScreen::BUTTON_PREVIOUS, 1}}) {
        if (s.tap)
            probe.tap(s.tap);
        ASSERT_EQ(help->pageIndex(), s.page) << (s.tap ? s.tap : "built");
        // pageIndex counts from 1 and the vector from 0: at page 3 only pages()[2] may be visible.
        for (unsigned i = 0; i < HelpScreen::pageCount; ++i)
            EXPECT_EQ(help->pages()[i]->visible(), i + 1 == s.page) << "page " << i + 1 << " at " << s.page;
        EXPECT_EQ(previous->visible(), s.page > 1) << s.page;
        EXPECT_EQ(next->visible(), s.page < HelpScreen::pageCount) << s.page;
    }
}

TEST_F(HelpScreenTest, LinkLinesOpenTheCommunityPageOfTheLanguage)
{
    const ScopedLinks links("https://example.org/en", "https://example.org/ru");
    for (const char* locale : {"en-US", "ru-RU"}) {
        Game::userSettings->locale = locale;
        // The list is emptied for each language, so the four links expected below come from this
        // round alone.
        opened.clear();
        auto help = show<HelpScreen>();
        ASSERT_TRUE(help);
        engine::display::SceneProbe probe(stage);
        for (unsigned page = 1; page <= HelpScreen::pageCount; ++page) {
            const auto& link = help->pages()[page - 1]->linkLine();
            // Page 4 is the one without a link line. With five pages that leaves four taps, hence
            // four equal entries in the list.
            EXPECT_EQ(link == nullptr, page == 4) << "page " << page;
            if (link)
                probe.tap("page" + std::to_string(page) + "/" + HelpPage::LINK_NAME);
            // The next button is hidden on the last page, so it is not tapped there.
            if (page < HelpScreen::pageCount)
                probe.tap(HelpScreen::BUTTON_NEXT);
        }
        const bool english = std::string(locale) == "en-US";
        EXPECT_EQ(opened, std::vector<std::string>(4, english ? "https://example.org/en" : "https://example.org/ru"))
            << locale;
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "HelpScreen");
    }
}

TEST_F(HelpScreenTest, WithNoPageToOpenNoPageShowsALinkLine)
{
    struct Case {
        const char* what;
        const char* english;
        const char* russian;
        const char* locale;
    };
    // A link the browser may not be given is as good as none: a line that did nothing.
    for (const Case& c : {Case{"none set", "", "", "en-US"}, Case{"only the other language's", "", "https://example.org/ru",
                              "en-US"}, Case{"a refused one", "javascript:alert(1)", "", "en-US"},
             Case{"a missing page of our own", "assets/none.html", "", "en-US"}}) {
        const ScopedLinks links(c.english, c.russian);
        Game::userSettings->locale = c.locale;
        auto help = show<HelpScreen>();
        ASSERT_TRUE(help) << c.what;
        for (unsigned page = 1; page <= HelpScreen::pageCount; ++page)
            EXPECT_FALSE(help->pages()[page - 1]->linkLine()) << c.what << ", page " << page;
    }
}

TEST_F(HelpScreenTest, HelpAndCreditsReturnToTheTitleMenu)
{
    for (const char* name : {"HelpScreen", "CreditsScreen"}) {
        // Each round starts from the title menu, so there is a menu to go back to.
        ASSERT_TRUE(show<MainMenuScreen>());
        ASSERT_TRUE(show<BaseScreen>(name)) << name;
        // The help screen's button name is used for the credits as well, so both screens must give
        // their back button the same name.
        engine::display::SceneProbe(stage).tap(HelpScreen::BUTTON_BACK);
        // The active screen is read only once the switch has finished.
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen") << name;
    }
}
