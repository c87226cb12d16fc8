#pragma once
#include <memory>
#include <string>

namespace model::battle {
class BattleModel;
}
namespace model::characters {
class Monster;
}

// The small steps that the parts of the map turn share: the main model, landing on a
// tile, the battle aftermath and the town's stock.
namespace model::turn {

// The text of a key in the current language.
std::string text(const std::string& key);
// Saves the game; a registry made without a save game skips it.
void save();
// A battle of the player against `monster`, or none when no monster was made.
std::shared_ptr<battle::BattleModel> battleAgainst(const std::shared_ptr<characters::Monster>& monster);
// A uniform whole number from low to high, both included.
int wholeBetween(int low, int high);

}
