#pragma once
#include "base/BaseScreen.h"

#include <memory>
#include <vector>

class HelpPage;

// How to play: five pages stacked, one shown at a time, with next, previous and back.
// Reached from the title menu; back returns there.
class HelpScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr const char* BUTTON_NEXT = "BUTTON_NEXT";
    static constexpr const char* BUTTON_PREVIOUS = "BUTTON_PREVIOUS";
    static constexpr unsigned pageCount = 5;

    // Drawn at half scale: laid out on the 960 x 640 grid.
    HelpScreen();
    void onAddedToStage() override;

    // 1 to pageCount.
    unsigned pageIndex() const { return _pageIndex; }
    const std::vector<std::shared_ptr<HelpPage>>& pages() const { return _pages; }

private:
    void onButton(const std::string& name);
    void showPage();
    void evenPageSizes();

    unsigned _pageIndex = 1;
    std::vector<std::shared_ptr<HelpPage>> _pages;
    std::shared_ptr<engine::display::Button> _next;
    std::shared_ptr<engine::display::Button> _previous;
};
