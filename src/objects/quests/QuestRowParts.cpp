/*
 * Makes the texts and rules that rows are assembled from, with their shared settings applied in
 * one place; the caller positions and names them.
 */
#include "objects/quests/QuestRowParts.h"

#include "Assets.h"

using namespace engine::display;

namespace objects::quests {

std::shared_ptr<TextField> rowText(float width, float height, const std::string& text, float size, uint32_t colour)
{
    auto field = std::make_shared<TextField>(width, height, text, Assets::FontRumpelName, size, colour);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    field->setKerning(false);
    // The size passed in is therefore an upper limit: long text is drawn smaller.
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<Quad> rowRule(float width)
{
    auto rule = std::make_shared<Quad>(width, 2, 0x8A6A3A);
    rule->setAlpha(0.35f);
    rule->setTouchable(false);
    return rule;
}

}
