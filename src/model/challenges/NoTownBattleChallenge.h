#pragma once
#include "model/challenges/BaseCountChallenge.h"

namespace model::challenges {

// Survive five battles (won or fled) without entering a town.
class NoTownBattleChallenge : public BaseCountChallenge {
public:
    NoTownBattleChallenge();

    std::string name() const override;
    std::string description() const override;
    std::string questType() const override { return "NoTownBattleChallenge"; }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
    void onTile(const MapTileModel& tile) override;
};

}
