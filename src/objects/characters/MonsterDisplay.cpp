/*
 * Shows a monster with the armature its model names, built at construction and put on the stage
 * and the clock later. Standing is a plain loop; the entrance instead installs a completion
 * listener that returns the figure to idle and then removes itself. Gear is drawn only for models
 * of the humanoid type, with chance deciding whether an item's attached parts come along.
 */
#include "objects/characters/MonsterDisplay.h"

#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/anim/Armature.h"
#include "model/characters/Monster.h"

#include <any>

using engine::anim::Armature;

namespace {

// Every species' armature; the humanoids carry the hero's gear slots.
struct Species {
    const char* armature;
    // Used only to decide whether the gear bone paths are registered; dressing a monster goes by
    // the model's type instead, so a new humanoid needs both.
    bool humanoid;
};
constexpr Species kSpecies[] = {
    {"beetle", false}, {"carnivorousPlant", false}, {"cursingFlower", false}, {"dragonFly", false},
    {"earthSpawn", false}, {"fungus", false}, {"goblin", true}, {"goblinStrong", true}, {"skeleton", true},
    {"stoneGolem", false}, {"reaper", false}, {"wraith", false}, {"erick", true},
};

std::vector<AssetName> namesOfMonsters()
{
    std::vector<AssetName> names;
    for (const Species& species : kSpecies) {
        names.push_back({AssetKind::Armature, species.armature});
        for (const char* movement :
            {"STANDING", "APPEARING", "ATTACK_NORMAL", "STAKEHIT1", "TAKEHIT_NORMAL", "LOSE", "WIN"})
            names.push_back({AssetKind::Movement, movement, species.armature});
        // STAKEHIT1 is registered twice: above as a movement, here as a frame label inside
        // ATTACK_NORMAL.
        names.push_back({AssetKind::FrameLabel, "STAKEHIT1", species.armature, "ATTACK_NORMAL"});
        if (species.humanoid)
            for (const char* path : BaseCharacterDisplay::slots)
                names.push_back({AssetKind::BonePath, path, species.armature});
    }
    return names;
}

const AssetNames::Registration assetNames("MonsterDisplay", namesOfMonsters());

}

MonsterDisplay::MonsterDisplay(std::shared_ptr<model::characters::Monster> monster) : _monster(std::move(monster))
{
    if (_monster)
        _armatureName = _monster->armature;
    // Unlike the hero's, this armature exists before the figure is on the stage, so gear can be
    // put on it earlier.
    buildArmature(_armatureName);
    setScale(kScale);
}

void MonsterDisplay::onAddedToStage()
{
    BaseCharacterDisplay::onAddedToStage();
    showArmature();
    setIdle(true);
}

void MonsterDisplay::setIdle(bool instant)
{
    loop("STANDING", instant ? 0 : kFadeSeconds);
}

void MonsterDisplay::playAppear()
{
    if (!_armature)
        return;
    // The listener is in place before the movement starts, so its completion cannot be missed. The
    // event data must hold exactly a std::string, or the cast throws.
    _movementListener = _armature->addEventListener(Armature::EVENT_COMPLETE,
        [this](engine::display::Event& event) { onMovementComplete(std::any_cast<std::string>(event.data())); });
    play("APPEARING");
}

void MonsterDisplay::onMovementComplete(const std::string& movement)
{
    // While listening, a finished attack leads to STAKEHIT1, and that to idle. Other movements
    // change nothing and leave the listener on.
    if (movement == "ATTACK_NORMAL") {
        play("STAKEHIT1");
    } else if (movement == "STAKEHIT1" || movement == "APPEARING") {
        // Dropped before the idle loop starts, so nothing the loop reports comes back here.
        _movementListener.reset();
        setIdle();
    }
}

void MonsterDisplay::updateItems()
{
    if (isDisposed() || !_armature || !_monster || _monster->type != "humanoid")
        return;
    clearItems();
    // One draw per item, whether or not its picture can be made; a missing picture
    // costs its own slot, logged.
    for (const auto& item : _monster->items) {
        // Drawn outside the try block, separately for each item, so two items on one monster can
        // differ.
        const bool withAttached = Helper::random() > 0.5;
        try {
            equipItem(item, withAttached);
        } catch (const std::exception& error) {
            Helper::logErrorMethod(this, "updateItems", error, true);
        }
    }
}
