#pragma once
#include "model/challenges/BaseChallenge.h"

namespace model::challenges {

// Use exactly three consumables in the next battle; any other number fails it.
class UseItemChallenge : public BaseChallenge {
public:
    UseItemChallenge();

    std::string name() const override;
    std::string description() const override;
    std::string progress() const override { return "(0 / 1)"; }
    std::string questType() const override { return "UseItemChallenge"; }

protected:
    void onEncounter(const battle::BattleModel& battle) override;

private:
    static constexpr unsigned _itemsToUse = 3;
};

}
