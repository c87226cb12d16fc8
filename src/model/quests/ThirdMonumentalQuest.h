#pragma once
#include "model/quests/BaseQuest.h"

namespace model::quests {

// The story's last goal: beat the wraith on a story boss tile; its success enables the
// punisher's boss tiles. Pays a postfixed item of the hero's level.
class ThirdMonumentalQuest : public BaseQuest {
public:
    std::string name() const override;
    std::string description() const override;
    std::string progress() const override { return "0 / 1"; }
    std::string questType() const override { return "ThirdMonumentalQuest"; }
    std::shared_ptr<items::Item> getRewardItem() override;

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
