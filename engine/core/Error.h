#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The one exception type of the engine and the game: a short text that says what failed.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

}
