#pragma once
#include "model/quests/BaseQuest.h"

namespace model::quests {

// The story's first goal, given by a new game: reach tile 380. Its success makes the
// reaper wait for the hero on the next step. The farthest tile seen is not saved, so
// after a load the progress reads 0 until the next step.
class MonumentalQuest : public BaseQuest {
public:
    static constexpr unsigned maxIndex = 380;

    std::string name() const override;
    std::string description() const override;
    std::string progress() const override;
    std::string questType() const override { return "MonumentalQuest"; }
    void succeed() override;

protected:
    void onTile(const MapTileModel& tile) override;

private:
    unsigned _maxIndexSeen = 0;
};

}
