#pragma once
#include "model/challenges/BaseCountChallenge.h"

namespace model::challenges {

// Stay alive for a few battles: won or fled counts, a defeat fails it. The target,
// 3 to 7, is drawn when made (a
// loaded entry takes its saved target instead).
class StayAliveChallenge : public BaseCountChallenge {
public:
    StayAliveChallenge();

    std::string name() const override;
    std::string description() const override;
    std::string questType() const override { return "StayAliveChallenge"; }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
