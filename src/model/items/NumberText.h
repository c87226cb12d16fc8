#pragma once
#include "base/persistent/FieldTable.h"

#include <string>

namespace model::items {

// A number as texts and saved attributes show it: the shortest decimal text that
// reads back to the same value, whole numbers without a point ("5", "7.2").
inline std::string numberText(double value)
{
    return persistent::numberText(value);
}

}
