/*
 * Converts the save's texts to numbers, statuses and object fields, throwing engine::Error on a
 * bad one. Whole numbers build on realValue, and readFields picks the conversion by each field's
 * kind.
 */
#include "globals/SaveNumbers.h"

#include "base/persistent/FieldTable.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

namespace globals {

double SaveNumbers::realValue(const std::string& text, const std::string& field)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // "12abc" stops before the end, "1e999" sets ERANGE, and "nan" or "inf" parses but is not
    // finite; all are refused. errno is cleared first because strtod does not reset it.
    if (text.empty() || end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw engine::Error("Bad number in save: " + field + "=\"" + text + "\"");
    return value;
}

uint32_t SaveNumbers::unsignedValue(const std::string& text, const std::string& field)
{
    // The fraction goes before the range test, so "-0.5" gives 0 while "-1" is refused.
    const double value = std::trunc(realValue(text, field));
    if (value < 0 || value > 4294967295.0)
        throw engine::Error("Number out of range in save: " + field + "=\"" + text + "\"");
    return static_cast<uint32_t>(value);
}

// Returns the shared constant, not the argument, so the reference outlives the text passed in.
const std::string& SaveNumbers::status(const std::string& text)
{
    for (const std::string* known :
        {&StrConsts::questStatusInProgress, &StrConsts::questStatusSuccess, &StrConsts::questStatusFailure})
        if (text == *known)
            return *known;
    throw engine::Error("Bad status in save: \"" + text + "\"");
}

void SaveNumbers::readFields(persistent::Reflectable& object, const pugi::xml_node& element)
{
    using persistent::FieldKind;
    const persistent::FieldTable& table = object.fields();
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const persistent::Field* field = table.find(attribute.name());
        if (!field)
            continue;
        const std::string text = attribute.value();
        switch (field->kind()) {
        case FieldKind::Uint: field->setNumber(object, unsignedValue(text, field->name())); break;
        // Int shares realValue because unsignedValue would refuse negatives.
        case FieldKind::Int:
        case FieldKind::Number: field->setNumber(object, realValue(text, field->name())); break;
        case FieldKind::Boolean: field->setBoolean(object, flag(text)); break;
        case FieldKind::String: field->setString(object, text); break;
        case FieldKind::Persistent: break;
        }
    }
}

}
