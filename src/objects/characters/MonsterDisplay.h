#pragma once
#include "objects/characters/BaseCharacterDisplay.h"

#include <memory>
#include <string>

namespace model::characters {
class Monster;
}

// The monster of a battle, built from its species' armature at half scale when it is
// made. Humanoids wear their gear. After `playAppear` the figure follows its own
// movements: an attack is followed by its strike, and the strike or the appearing
// returns it to its idle loop.
class MonsterDisplay : public BaseCharacterDisplay {
public:
    static constexpr float kScale = 0.5f;

    explicit MonsterDisplay(std::shared_ptr<model::characters::Monster> monster);

    void onAddedToStage() override;
    void setIdle(bool instant = false) override;
    // Plays "APPEARING" once and follows the movements that complete after it.
    void playAppear();
    // Humanoids only: the monster's gear, each item's attached parts only on a draw
    // above one half (one draw per item).
    void updateItems();

    const std::shared_ptr<model::characters::Monster>& monster() const { return _monster; }
    const std::string& armatureName() const { return _armatureName; }
    // Whether the movements are followed (from playAppear until the next idle).
    bool isFollowingMovements() const { return _movementListener.isConnected(); }

private:
    void onMovementComplete(const std::string& movement);

    std::shared_ptr<model::characters::Monster> _monster;
    std::string _armatureName;
    engine::Subscription _movementListener;
};
