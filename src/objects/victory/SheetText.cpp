/*
 * Makes an empty text field in one shared style, with only box, font size and vertical alignment
 * left to the caller, who sets the words afterwards.
 */
#include "objects/victory/SheetText.h"

#include "Assets.h"
#include "globals/Palette.h"

namespace sheet_text {

std::shared_ptr<engine::display::TextField> make(float width, float height, float size, engine::display::VAlign vAlign)
{
    auto field = std::make_shared<engine::display::TextField>(width, height, "", Assets::FontRumpelBorderName, size,
        Palette::creamText);
    field->setHAlign(engine::display::HAlign::Center);
    field->setVAlign(vAlign);
    field->setKerning(false);
    field->setAutoScale(true);
    return field;
}

}
