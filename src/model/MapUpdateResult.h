#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model::items {
class Item;
}
namespace model::battle {
class BattleModel;
}
namespace model::quests {
class BaseQuest;
}
namespace model::challenges {
class BaseChallenge;
}

namespace model {

// The record of one map step or one rest, made new for every call and owned by the
// caller. The map screen shows, in order: the new challenge, the completed quests and
// challenges, the message; then the battle, the teleport or the offer.
class MapUpdateResult {
public:
    // "chest", "well", "teleportRight", "teleportLeft", "merchant", "daynight" or
    // "newchallenge"; none for every other outcome.
    std::optional<std::string> type;
    // Already localised; none when there is nothing to show (never the empty text).
    std::optional<std::string> message;
    std::shared_ptr<items::Item> item; // the merchant's item, or the scroll found
    double itemPrice = 0;              // the merchant's price
    std::shared_ptr<challenges::BaseChallenge> challenge; // the challenge just given
    std::shared_ptr<battle::BattleModel> battleModel;     // the battle to start
    std::vector<std::shared_ptr<challenges::BaseChallenge>> completedChallenges;
    std::vector<std::shared_ptr<quests::BaseQuest>> completedQuests;
};

}
