#pragma once
#include "model/quests/BaseQuest.h"

namespace model::quests {

// Given when the reaper has stolen the hero's essence: beat the reaper, who waits on a
// story boss tile. Pays a postfixed item of the hero's level.
class SecondMonumentalQuest : public BaseQuest {
public:
    std::string name() const override;
    std::string description() const override;
    std::string progress() const override { return "0 / 1"; }
    std::string questType() const override { return "SecondMonumentalQuest"; }
    std::shared_ptr<items::Item> getRewardItem() override;

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
