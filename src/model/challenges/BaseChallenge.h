#pragma once
#include "model/BaseGoal.h"

#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
}

namespace model::challenges {

// A goal handed out by a challenge tile and held in `activeChallenges`: it succeeds
// (items and gold) or fails by its own rules. Saved by its qualified class name
// (ChallengeFactory) and its field table (BaseGoal).
class BaseChallenge : public BaseGoal {
public:
    std::vector<std::shared_ptr<items::Item>> rewardItems; // paid on success

    // Any other news: no challenge reacts to it.
    virtual void update() {}

    void fail() override;
    void succeed() override;

    virtual std::string name() const = 0;
    virtual std::string description() const = 0;
    virtual std::string progress() const = 0;

    // The class name without its package ("EscapeChallenge").
    virtual std::string questType() const = 0;
    // "model.challenges::" and the class name.
    std::string qualifiedName() const;
    // Gold of the hero's level's monster x 1.2, rounded; computed on every read.
    unsigned rewardGold() const;

    // The challenge a challenge tile hands out: a uniform pick among the five classes
    // of which the player holds no entry. The tile gives nothing at four, so there is
    // always a candidate; with none left this is an engine::Error.
    static std::shared_ptr<BaseChallenge> generateRandom();
};

}
