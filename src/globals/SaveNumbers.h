#pragma once
#include <cstdint>
#include <string>

namespace persistent {
class Reflectable;
}
namespace pugi {
class xml_node;
}

namespace globals {

// Reading the save game's values strictly: a text that is not a number of the field's
// range is an engine::Error naming the field, so a damaged or edited file is refused
// instead of loading a wrapped or endless count.
class SaveNumbers {
public:
    SaveNumbers() = delete;

    // A whole number from 0 to 4294967295 (a fraction is dropped, as the field keeps
    // its whole part).
    static uint32_t unsignedValue(const std::string& text, const std::string& field);
    // A finite real.
    static double realValue(const std::string& text, const std::string& field);
    // "inProgress", "success" or "failure".
    static const std::string& status(const std::string& text);
    // Flags read true only for the text "true".
    static bool flag(const std::string& text) { return text == "true"; }
    // Copies every attribute of `element` that names a field of the object's table,
    // each read strictly by its field's kind (whole numbers by unsignedValue, reals by
    // realValue, flags by flag, texts as they are); other attributes are ignored.
    static void readFields(persistent::Reflectable& object, const pugi::xml_node& element);
};

}
