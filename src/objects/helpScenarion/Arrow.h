#pragma once
#include "base/SimpleArmature.h"

// The tutorial's animated pointer. Its origin is the tip, so a pointer is placed by
// where it points; unturned it points down, and turning it turns the tip's direction.
class Arrow : public SimpleArmature {
public:
    static constexpr const char* ARMATURE = "help_arrow_container";
    static constexpr const char* DATA_SET = "help_scenario";
    static constexpr const char* MOVEMENT = "ARROW_TILT";
    // How wide a pointer stands in its parent's grid, whatever the picture's size.
    static constexpr float WIDTH = 58.3f;

    Arrow();
    void onAddedToStage() override;
};
