#pragma once
#include "base/SpriteAddedToStage.h"

// The town's button bar: the healer, the shop, the smithy, the quest board, the stash
// and the ankh along the top, the road, the journal and the inventory down the right.
// Every button goes under the input lock; the town screen acts on their names.
class TownInterface : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_HEALING = "BUTTON_HEALING";
    static constexpr const char* BUTTON_SHOP = "BUTTON_SHOP";
    static constexpr const char* BUTTON_QUESTGIVER = "BUTTON_QUESTGIVER";
    static constexpr const char* BUTTON_ANKH = "BUTTON_ANKH";
    static constexpr const char* BUTTON_RETURN = "BUTTON_RETURN";
    static constexpr const char* BUTTON_QUESTS = "BUTTON_QUESTS";
    static constexpr const char* BUTTON_INVENTORY = "BUTTON_INVENTORY";

    struct TownButton {
        const char* name;  // empty: a building that is not open yet
        const char* texture;
        float x, y;
    };
    static const std::vector<TownButton>& townButtons();

    void onAddedToStage() override;
};
