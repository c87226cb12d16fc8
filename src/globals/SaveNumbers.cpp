#include "globals/SaveNumbers.h"

#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "model/items/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace globals {

double SaveNumbers::realValue(const std::string& text, const std::string& field)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (text.empty() || end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw engine::Error("Bad number in save: " + field + "=\"" + text + "\"");
    return value;
}

uint32_t SaveNumbers::unsignedValue(const std::string& text, const std::string& field)
{
    const double value = std::trunc(realValue(text, field));
    if (value < 0 || value > 4294967295.0)
        throw engine::Error("Number out of range in save: " + field + "=\"" + text + "\"");
    return static_cast<uint32_t>(value);
}

const std::string& SaveNumbers::status(const std::string& text)
{
    for (const std::string* known :
        {&StrConsts::questStatusInProgress, &StrConsts::questStatusSuccess, &StrConsts::questStatusFailure})
        if (text == *known)
            return *known;
    throw engine::Error("Bad status in save: \"" + text + "\"");
}

std::string SaveNumbers::text(double value)
{
    return model::items::numberText(value);
}

}
