/*
 * Plays an exchange of dice as a chain of callbacks. Ten hidden dice are made on the stage; roll
 * cuts the values to pairs, and each pair starts the next when the hero's die ends its movement.
 * After the last pair finishRoll waits, removes one side's dice and reports. Continuations that
 * use this object go through _guard, while those about a single die hold it weakly.
 */
#include "objects/battle/Cubes.h"

#include "Assets.h"
#include "common/sound/SoundManager.h"
#include "engine/core/Clock.h"

#include <string>

engine::render::Point Cubes::placeOf(bool isHero, std::size_t index)
{
    const bool outer = index < 3;
    const float row = outer ? float(index) : float(index - 3);
    const float outerX = isHero ? HeroOuterX : EnemyOuterX;
    const float x = outer ? outerX : (isHero ? outerX + ColumnStep : outerX - ColumnStep);
    // Index 4 is in the inner column, row 1: the hero's die stands at x 80 + 100 = 180, the
    // enemy's at 880 - 100 = 780, both at y 540 - 100 = 440.
    return {x, BottomY - row * RowStep};
}

void Cubes::onAddedToStage()
{
    for (bool isHero : {true, false}) {
        auto& side = isHero ? _hero : _enemy;
        for (std::size_t i = 0; i < 5; ++i) {
            auto cube = std::make_shared<Cube>(isHero);
            const auto place = placeOf(isHero, i);
            cube->setName(std::string(isHero ? "heroCube" : "enemyCube") + std::to_string(i + 1));
            addChildPos(cube, place.x, place.y);
            cube->setVisible(false);
            side.push_back(cube);
        }
    }
}

void Cubes::playSound(const std::string& id) const
{
    // Through the same hook as the button click, so a test hears the dice too.
    if (playEffect)
        playEffect(id);
    else if (Assets::soundsManager)
        Assets::soundsManager->playSound(id);
}

void Cubes::roll(const std::vector<unsigned>& heroRolls, const std::vector<unsigned>& monsterRolls, Callback onDone)
{
    _heroRolls = heroRolls;
    _monsterRolls = monsterRolls;
    // More than five pairs have no place to stand; the exchange is cut to what shows.
    const std::size_t pairs = std::min<std::size_t>({_heroRolls.size(), _monsterRolls.size(), _hero.size()});
    _heroRolls.resize(pairs);
    _monsterRolls.resize(pairs);
    _onDone = std::move(onDone);
    // Also taken before the dice exist, as _hero is then empty; onDone runs at once.
    if (pairs == 0) {
        // Moved to a local first, because the callback may start another roll and so assign
        // _onDone while it is running.
        if (auto done = std::move(_onDone))
            done();
        return;
    }
    rollPair(0);
}

void Cubes::rollPair(std::size_t index)
{
    if (index >= _heroRolls.size()) {
        finishRoll();
        return;
    }
    auto hero = _hero[index];
    auto enemy = _enemy[index];
    hero->setVisible(true);
    hero->roll(_heroRolls[index]);
    const bool enemyShown = _monsterRolls[index] > 0;
    if (enemyShown) {
        enemy->setVisible(true);
        enemy->roll(_monsterRolls[index]);
    }
    playSound("battle_dice_throw" + std::to_string(index + 1));
    if (enemyShown)
        enemy->play("ROLL");
    // Only the hero's die drives the chain, so a pair without an enemy die goes on just the same.
    hero->play("ROLL", _guard.wrap([this, index] { rollPair(index + 1); }));
}

void Cubes::finishRoll()
{
    (void)engine::Clock::instance().callLater(500, _guard.wrap([this] {
        playSound("battle_dice_remove");
        // Only the last pair decides: with 4, 2 against 3, 5 the hero's dice go, since 2 < 5. On
        // equal values the enemy's go.
        const bool heroLost = _heroRolls.back() < _monsterRolls.back();
        for (auto& cube : heroLost ? _hero : _enemy)
            if (cube->visible())
                removeCube(cube);
        (void)engine::Clock::instance().callLater(500, _guard.wrap([this] {
            if (auto done = std::move(_onDone))
                done();
        }));
    }));
}

void Cubes::removeCube(const std::shared_ptr<Cube>& cube)
{
    // The cube itself is given this callback, so a strong pointer in it could keep the cube alive.
    std::weak_ptr<Cube> weak = cube;
    cube->play("DICE_REMOVE", [weak] {
        if (auto c = weak.lock())
            c->setVisible(false);
    });
}

void Cubes::clear(bool animate)
{
    if (animate)
        playSound("battle_dice_remove");
    for (auto* side : {&_hero, &_enemy})
        for (auto& cube : *side) {
            if (!cube->visible())
                continue;
            if (animate)
                removeCube(cube);
            else
                cube->setVisible(false);
        }
}

void Cubes::throwDice(bool targetIsHero, Callback onDone)
{
    // The die comes from the side opposite the target, and its first die is used whatever was
    // rolled.
    auto& side = targetIsHero ? _enemy : _hero;
    if (side.empty()) {
        if (onDone)
            onDone();
        return;
    }
    auto cube = side.front();
    cube->setVisible(true);
    std::weak_ptr<Cube> weak = cube;
    cube->play("ROLL_INTO_ENEMY", [weak, onDone = std::move(onDone)] {
        // The caller goes on when the die lands, before the hit movement plays. It may drop the
        // dice, hence the lock afterwards.
        if (onDone)
            onDone();
        if (auto c = weak.lock())
            c->play("STAKEHIT1", [weak] {
                if (auto c2 = weak.lock())
                    c2->setVisible(false);
            });
    });
}
