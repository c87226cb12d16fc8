#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/LifeGuard.h"
#include "objects/battle/Cube.h"

#include <functional>
#include <memory>
#include <vector>

// The ten dice of an exchange: the hero's five on the left, the enemy's five on the
// right, each side in two columns at its outer edge. Shows rolls and throws it is given
// and calls back when they are over; it keeps no battle state.
class Cubes : public SpriteAddedToStage {
public:
    using Callback = std::function<void()>;

    static constexpr float ColumnStep = 100;
    static constexpr float RowStep = 100;
    static constexpr float BottomY = 540;
    static constexpr float HeroOuterX = 80;
    static constexpr float EnemyOuterX = 880;
    // Half the room a landed die takes about its place, its shadow included.
    static constexpr float DieReach = 52;

    void onAddedToStage() override;

    // Pairs follow one another, each after the hero's die of the pair has rolled. An
    // enemy value of 0 (a stunned monster) shows no enemy die.
    void roll(const std::vector<unsigned>& heroRolls, const std::vector<unsigned>& monsterRolls, Callback onDone = {});
    void clear(bool animate = true);
    void throwDice(bool targetIsHero, Callback onDone = {});

    const std::vector<std::shared_ptr<Cube>>& heroCubes() const { return _hero; }
    const std::vector<std::shared_ptr<Cube>>& enemyCubes() const { return _enemy; }
    // Where die `index` (0 to 4) of a side stands.
    static engine::render::Point placeOf(bool isHero, std::size_t index);

private:
    void rollPair(std::size_t index);
    void finishRoll();
    void removeCube(const std::shared_ptr<Cube>& cube);
    void playSound(const std::string& id) const;

    std::vector<std::shared_ptr<Cube>> _hero, _enemy;
    std::vector<unsigned> _heroRolls, _monsterRolls;
    Callback _onDone;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
