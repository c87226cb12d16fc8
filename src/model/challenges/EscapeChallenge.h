#pragma once
#include "model/challenges/BaseCountChallenge.h"

namespace model::challenges {

// Flee three battles in a row; anything but a flight fails it.
class EscapeChallenge : public BaseCountChallenge {
public:
    EscapeChallenge();

    std::string name() const override;
    std::string description() const override;
    std::string questType() const override { return "EscapeChallenge"; }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
