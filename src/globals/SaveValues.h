#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class MainModel;
class Player;
}

namespace globals {

// The save's `values` block as one table: each value's name, in the order written,
// with how it is written from the state and read back into it. Reading is strict: a
// number out of its field's range, a level past 1000, negative experience or an
// unknown look is an engine::Error.
class SaveValues {
public:
    // What the values are written from and read into. The main model may be absent
    // (tools and tests without one): the hour then writes 1 and reaperAwaits false,
    // and both are skipped on reading.
    struct State {
        model::Player& player;
        model::MainModel* mainModel;
        // The saved health, applied by the caller once the stats and items are in place.
        std::optional<uint32_t> health;
    };

    struct Value {
        const char* name;
        std::string (*write)(const State& state);
        void (*read)(State& state, const std::string& text);
    };

    SaveValues() = delete;

    static const std::vector<Value>& table();
    // The value of that name; null for a name the save does not know.
    static const Value* find(const std::string& name);
};

}
