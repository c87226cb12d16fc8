#pragma once
#include "engine/display/TextField.h"

#include <memory>

// The text box of the end-of-battle sheets and the quest popups: the outlined face in
// cream, centred, so it reads on the dark sheet and over any picture.
namespace sheet_text {


std::shared_ptr<engine::display::TextField> make(float width, float height, float size,
    engine::display::VAlign vAlign = engine::display::VAlign::Center);

}
