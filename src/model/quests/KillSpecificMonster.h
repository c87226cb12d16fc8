#pragma once
#include "model/quests/BaseQuest.h"

namespace model::quests {

// The quest giver's "fight this species": every battle against a monster whose species
// id equals `monsterSpecie` counts, whatever its outcome.
class KillSpecificMonster : public BaseQuest {
public:
    unsigned count = 0;
    unsigned currentCount = 0;
    std::string monsterSpecie; // a species id, also the key of its shown name

    std::string name() const override;
    std::string description() const override;
    std::string progress() const override;
    bool isCancellable() const override { return true; }
    std::string questType() const override { return "KillSpecificMonster"; }

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
