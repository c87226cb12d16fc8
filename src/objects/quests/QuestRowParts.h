#pragma once
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "globals/Palette.h"

#include <memory>
#include <string>

namespace objects::quests {

// The pieces the journal's and the quest board's rows share, so the two read alike:
// dark ink on the parchment, names over their descriptions, a faint rule under a row.
constexpr float kNameSize = 32;
constexpr float kDescriptionSize = 22;
constexpr float kDescriptionAlpha = 0.6f;

// A left-aligned, top-aligned text of the game's font that shrinks to fit its box and
// lets touches through to the row.
std::shared_ptr<engine::display::TextField> rowText(float width, float height, const std::string& text, float size,
    uint32_t colour = Palette::parchmentInk);
// A thin rule across a row's width.
std::shared_ptr<engine::display::Quad> rowRule(float width);

}
