/*
 * Builds the shared starting point of the battle tests and gives them short calls for the moves of
 * a fight. SetUp() writes the texts, makes the hero and the goblin and installs an empty script; a
 * test then adjusts them or equips items, calls start() and drives the fight with script(),
 * attack() and flee(). The battle announces its actions as events, and the listener attached in
 * start() stores them in records, where last() finds the newest. Defence and equipment belong
 * before start(), while addEffect() needs the battle and comes after it.
 */
#pragma once
// A battle between a plain hero and a plain monster over a fresh registry, with every
// die scripted. Texts come from a small texts file so that log lines read plainly.
#include "src/RegistryFixture.h"

#include "Game.h"
#include "engine/core/Random.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "globals/StartScenarioModel.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/items/components/Material.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Vessel.h"

#include <memory>
#include <string>
#include <vector>

namespace battletest {

using model::Effect;
using model::EffectTypes;
using model::battle::BattleModel;
using namespace model::battle::actionresults;

// The draw that makes a die of `faces` show `face`.
inline double face(unsigned face, unsigned faces = 3)
{
    // The middle of the face's share of the range, so rounding cannot tip it into a neighbour:
    // face 3 of 3 gives 2.5 / 3 = 0.833. The count must be that of the die being thrown; a 3 on a
    // five-faced die is 2.5 / 5 = 0.5, which a three-faced die would show as a 2.
    return (face - 0.5) / faces;
}
// Draws for the thrown die: below 0.3 throws, above does not.
constexpr double noThrow = 0.99;
constexpr double doThrow = 0.1;
// A power's draw that fires any chance above 10 %, and one that never fires.
constexpr double fires = 0.05;
// The same number as noThrow; the two names tell which draw of an exchange a script is answering.
constexpr double misses = 0.99;

// The monster of the battle tests, in the model and on the screen: a goblin of 100
// health, strength 1, no defence and a three-faced die.
inline std::shared_ptr<model::characters::Monster> plainGoblin()
{
    auto monster = std::make_shared<model::characters::Monster>();
    monster->specie = "goblin";
    monster->maxHealth = 100;
    monster->health = 100;
    // Strength 1 makes a point of difference worth 3 health, so losing 1-3 costs the hero 6.
    monster->strength = 1;
    // Without defence there is no pool, and a hit reaches the health at once.
    monster->defense = 0;
    monster->diceMelee = 3;
    return monster;
}

// The test files give this class aliases such as BattleExchange, which become the suite names over
// one common set-up.
class BattleFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        writeApp("assets/monsterPrefixes.xml",
            R"(<monsterPrefixes><prefix maxLevel="2" name="Smprefix_pitiful"/></monsterPrefixes>)");
        // Tests compare these values word for word. The {0} takes a number: an ice die of 3 is
        // expected as "ice 3".
        writeApp("assets/strings/en_US/names.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<strings>
  <string id="Sbattle_model_stunned" value="stunned"/>
  <string id="Sbattle_model_icedice" value="ice {0}"/>
  <string id="Sbattle_model_aciddice" value="acid"/>
  <string id="Sbattle_model_stonedice" value="stone"/>
  <string id="Sbattle_model_was_stunned" value="was stunned"/>
  <string id="Sbattle_model_damageabsorbed" value="absorbed"/>
  <string id="Sbattle_model_flamedice" value="flame {0}"/>
  <string id="Sbattle_model_thornield" value="thorns"/>
  <string id="Sbattle_model_wears_off" value=" wears off"/>
  <string id="Smsg_have_effect" value="already active"/>
  <string id="IceDice" value="Ice"/>
  <string id="AcidDice" value="Acid"/>
  <string id="StoneDice" value="Stone"/>
  <string id="FlameDice" value="Flame"/>
  <string id="Stun" value="Stun"/>
  <string id="Sitem_potion" value="Potion"/>
  <string id="Sitem_junk_text" value="Just junk"/>
</strings>
)");
        player = std::make_shared<model::Player>();
        auto& h = *player->hero();
        h.maxHealth = 100;
        h.health = 100;
        // Twice the goblin's strength, so a point of difference in the hero's favour is worth 6.
        h.strength = 2;
        h.defense = 0;
        h.diceMelee = 3;
        monster = plainGoblin();
        // Makes `random` valid from the start, so a test may ask for remaining() before queuing
        // anything.
        script({});
    }

    // Replaces the whole source of draws. Whatever an earlier script had left is gone, and
    // remaining() counts the latest script alone.
    void script(std::deque<double> draws)
    {
        auto source = std::make_unique<engine::ScriptedRandom>(std::move(draws));
        // The plain pointer has to be taken before the move, which leaves `source` empty. The
        // installed generator is the owner, so `random` holds good until the next install.
        random = source.get();
        engine::Random::install(std::move(source));
    }

    // Makes the battle and records every action record it sends.
    BattleModel& start(BattleModel::OnDone onDone = {})
    {
        battle = std::make_shared<BattleModel>(player, monster, std::move(onDone));
        // The cast names the exact type the event carries; any other type in the std::any would
        // throw std::bad_any_cast. New records are added behind those of an earlier battle.
        listening = battle->addEventListener(BattleModel::EVENT_ACTION_DONE, [this](const std::any& data) {
            records.push_back(std::any_cast<ActionResultPtr>(data));
        });
        return *battle;
    }

    // Needs a battle, so start() comes first. The record is in `records` by the time this returns.
    void attack() { battle->makeHeroMove(*hero().meleeAction()); }
    void flee() { battle->makeHeroMove(*hero().escapeAction()); }

    // Looks at the newest record alone and does not search further back: null means that there is
    // none or that the newest is of another kind.
    template <class Record>
    std::shared_ptr<Record> last()
    {
        return records.empty() ? nullptr : std::dynamic_pointer_cast<Record>(records.back());
    }

    // Puts the effect straight into the running battle, past the choice the constructor makes
    // among the player's effects. That is how an ice die gets in, and why the next start() begins
    // without it.
    std::shared_ptr<Effect> addEffect(const std::string& kind, double magnitude, double duration)
    {
        auto effect = std::make_shared<Effect>(kind, magnitude, duration);
        battle->heroEffects.push_back(effect);
        return effect;
    }

    // An equipped item of an ordinary or artifact vessel, with an optional postfix.
    std::shared_ptr<model::items::Item> equip(const std::string& type, const std::string& slot,
        const std::string& artifact = "", const std::string& postfixType = "", double chance = 0, double value = 0)
    {
        auto vessel = std::make_shared<model::items::components::Vessel>();
        vessel->name = "Svessel_test_" + type + artifact;
        vessel->type = type;
        vessel->equipSlot = slot;
        vessel->artifact = artifact;
        auto material = std::make_shared<model::items::components::Material>();
        material->name1 = "Smaterial_iron";
        auto item = std::make_shared<model::items::Item>();
        item->vessel = vessel;
        item->material = material;
        // An empty kind leaves the item without a postfix. The chance is in percent: at 50 a draw
        // of 0.05 fires and 0.99 does not.
        if (!postfixType.empty()) {
            auto postfix = std::make_shared<model::items::components::Postfix>();
            postfix->type = postfixType;
            postfix->chance = chance;
            postfix->value = value;
            item->postfix = postfix;
        }
        // The parts are set before init(), and the item is in the inventory before it is equipped.
        item->init();
        player->inventory->addItem(item);
        player->inventory->equipItem(item);
        return item;
    }

    // The copies are one and the same object added several times, not separate items.
    std::shared_ptr<model::items::UseItem> consumable(const std::string& kind, double value1, unsigned copies = 1)
    {
        auto item = std::make_shared<model::items::UseItem>();
        item->setName("Sitem_potion");
        item->setType(kind);
        item->value1 = value1;
        for (unsigned i = 0; i < copies; ++i)
            player->inventory->addItem(item);
        return item;
    }

    // Steps the scenario forward until the stage is reached. The loop has no other way out, so the
    // name must be one that advance() arrives at.
    void enterTutorialStage(const std::string& stage)
    {
        Game::scenario->start();
        while (Game::scenario->stageName != stage)
            Game::scenario->advance();
    }

    // True when some logged line contains the text; the rest of the line does not matter.
    bool logged(const std::string& text) const
    {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    model::characters::Hero& hero() { return *player->hero(); }

    std::shared_ptr<model::Player> player;
    std::shared_ptr<model::characters::Monster> monster;
    // Null until start() runs or a test makes its own battle.
    std::shared_ptr<BattleModel> battle;
    // Oldest first, and not cleared by start().
    std::vector<ActionResultPtr> records;
    engine::ScriptedRandom* random = nullptr;
    // A member, so that the subscription is kept after start() returns.
    engine::Subscription listening;
};

}
