#pragma once
#include "model/challenges/BaseCountChallenge.h"

namespace model::challenges {

// Win five battles in a row without using a consumable.
class NoUseItemsBattleChallenge : public BaseCountChallenge {
public:
    NoUseItemsBattleChallenge();

    std::string name() const override;
    std::string description() const override;
    std::string questType() const override { return "NoUseItemsBattleChallenge"; }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
