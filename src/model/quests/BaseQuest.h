#pragma once
#include "model/BaseGoal.h"

#include <memory>
#include <optional>
#include <string>

namespace model::items {
class Item;
}

namespace model::quests {

// A goal the player holds in `activeQuests`: told about every tile landed on and every
// battle that ends, it reaches "success" and pays its reward. Entries are saved by
// their qualified class name (QuestFactory) and their field table (BaseGoal).
class BaseQuest : public BaseGoal {
public:
    std::shared_ptr<items::Item> rewardItem; // paid on success; none before

    virtual std::shared_ptr<items::Item> getRewardItem();
    void fail() override;
    void succeed() override;

    // Localised texts for the journal and the popups.
    virtual std::string name() const;
    virtual std::string description() const;
    virtual std::string progress() const;
    virtual bool isCancellable() const { return false; }

    // The class name without its package ("KillAnyMonstersQuest").
    virtual std::string questType() const = 0;
    // "model.quests::" and the class name: the `type` of the saved entry.
    std::string qualifiedName() const;
    // Gold of the hero's level's monster x 0.21, rounded; computed on every read until
    // the quest succeeds, and from then on the gold that was paid (a level gained
    // later must not change what the popup says was paid).
    unsigned rewardGold() const;

private:
    std::optional<unsigned> _paidGold;
};

}
