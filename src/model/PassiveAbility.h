#pragma once
#include <memory>
#include <string>

namespace model::items::components {
class Postfix;
}

namespace model {

// One battle power of an equipped item: its postfix, or its artifact id (an artifact
// with a fixed postfix gives one of each). The battle sets and counts the cooldown,
// so it starts at 0 in every battle.
struct PassiveAbility {
    std::shared_ptr<const items::components::Postfix> postfix;
    std::string artifact; // empty when the ability is a postfix
    unsigned cooldownRounds = 0;
};

}
