/*
 * Creates all the pages up front at the same place and turns them by visibility alone. Button
 * events lead to onButton, which moves _pageIndex within its range and calls showPage to bring
 * pages and arrows in line with it. Text sizes are evened out once, before the first page is
 * chosen.
 */
#include "screens/HelpScreen.h"

#include "GameStage.h"
#include "common/AssetNames.h"
#include "objects/help/help1.h"
#include "objects/help/help2.h"
#include "objects/help/help3.h"
#include "objects/help/help4.h"
#include "objects/help/HelpPage.h"
#include "objects/help/help5.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <limits>

using namespace engine::display;

static const AssetNames::Registration assetNames(std::string(screenNameOf<HelpScreen>()), {
    {AssetKind::Texture, "help/bg"},
    {AssetKind::Texture, "controls/button_back"},
    {AssetKind::Texture, "controls/button_next"},
});

namespace {
constexpr float buttonScale = 0.8f;
constexpr float buttonSize = 120 * buttonScale;
}

HelpScreen::HelpScreen()
{
    setScale(0.5f);
}

void HelpScreen::onAddedToStage()
{
    addImage("help/bg");
    _pages = {std::make_shared<help1>(), std::make_shared<help2>(), std::make_shared<help3>(),
        std::make_shared<help4>(), std::make_shared<help5>()};
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->setName("page" + std::to_string(i + 1));
        addChildPos(_pages[i]);
    }
    evenPageSizes();
    // addButton places in the button's own scale.
    addButton("controls/button_back", 44 / buttonScale, 36 / buttonScale, buttonScale, BUTTON_BACK);
    _next = addButton("controls/button_next", 812 / buttonScale, 500 / buttonScale, buttonScale, BUTTON_NEXT);
    // The next arrow turned to point back; mirroring swings it about its left edge.
    _previous = addButton("controls/button_next", 0, 500 / buttonScale, buttonScale, BUTTON_PREVIOUS);
    _previous->setScaleX(-buttonScale);
    // With a negative x scale the arrow extends to the left of its x, so x has to be the right
    // edge: 52 + 96 = 148 makes it cover 52 to 148.
    _previous->setX(52 + buttonSize);
    _pageIndex = 1;
    showPage();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
}

void HelpScreen::onButton(const std::string& name)
{
    // The bounds are checked here as well as in the arrows' visibility, so _pageIndex stays within
    // 1 to 5 whatever raises the event.
    if (name == BUTTON_NEXT && _pageIndex < pageCount) {
        ++_pageIndex;
        showPage();
    } else if (name == BUTTON_PREVIOUS && _pageIndex > 1) {
        --_pageIndex;
        showPage();
    } else if (name == BUTTON_BACK && GameStage::screenManager) {
        GameStage::screenManager->activatePrevious();
    }
}

void HelpScreen::evenPageSizes()
{
    // Paging through, the body texts and the link lines keep one size each: the smallest
    // that the longest page needs.
    float body = std::numeric_limits<float>::max(), link = body;
    // The first pass only measures and the second sets, because the minimum is known only after
    // the last page. A page without a link line takes no part in the link size.
    for (const auto& page : _pages) {
        body = std::min(body, page->bodySize());
        if (const auto& line = page->linkLine())
            link = std::min(link, line->effectiveFontSize());
    }
    for (const auto& page : _pages) {
        page->setBodySize(body);
        if (const auto& line = page->linkLine())
            line->setFontSize(link);
    }
}

void HelpScreen::showPage()
{
    // _pageIndex counts from 1 and the vector from 0: index 3 shows _pages[2]. Page 1 has no
    // previous arrow and page 5 no next arrow.
    for (std::size_t i = 0; i < _pages.size(); ++i)
        _pages[i]->setVisible(i + 1 == _pageIndex);
    _previous->setVisible(_pageIndex > 1);
    _next->setVisible(_pageIndex < pageCount);
}
