#pragma once
#include <cstdint>
#include <string>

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
    // The shortest decimal text that reads back to the same value; whole numbers
    // without a point.
    static std::string text(double value);
};

}
