#pragma once
#include <string>

// Identifiers of an installation and of a start: 36 characters, upper-case
// hexadecimal digits in groups 8-4-4-4-12 joined by "-". Made from the time, the
// machine's description, a cryptographic random number and a counter of the run.
class GUID {
public:
    GUID() = delete;

    static std::string create();
    // True for the shape create() makes.
    static bool isWellFormed(const std::string& text);
    // The counter of the run back to 0 (tests).
    static void reset();
};
