#pragma once
#include "engine/core/LetterCase.h"

#include <string>

namespace model::items {

// Letter case of whole texts for item names, which mix Latin and Cyrillic (the game's
// one case map; Helper::capitalize gives the first-letter form).
inline std::string toUpperText(const std::string& text)
{
    return engine::letterCase::toUpper(text);
}
inline std::string toLowerText(const std::string& text)
{
    return engine::letterCase::toLower(text);
}

}
