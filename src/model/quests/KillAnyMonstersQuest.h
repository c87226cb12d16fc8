#pragma once
#include "model/quests/BaseQuest.h"

namespace model::quests {

// The quest giver's "fight any monsters": every battle reported counts, won, lost or
// fled alike.
class KillAnyMonstersQuest : public BaseQuest {
public:
    unsigned count = 0;
    unsigned currentCount = 0;

    std::string name() const override;
    std::string description() const override;
    std::string progress() const override;
    bool isCancellable() const override { return true; }
    std::string questType() const override { return "KillAnyMonstersQuest"; }

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }

protected:
    void onEncounter(const battle::BattleModel& battle) override;
};

}
