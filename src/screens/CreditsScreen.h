#pragma once
#include "base/BaseScreen.h"

// Who made the game: two credit blocks between a title and a footer on a parchment
// picture. Back returns to the title menu.
class CreditsScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";

    // Drawn at half scale: laid out on the 960 x 640 grid.
    CreditsScreen();
    void onAddedToStage() override;
};
