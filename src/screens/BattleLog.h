#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model::battle {
class BattleModel;
namespace actionresults {
class MeleeActionResult;
class RandomActionResult;
class EscapeActionResult;
class UseActionResult;
}
}
class ScrollableTextField;

// The words the battle screen writes into its log for each action record: round
// headers, the dice, who hit whom for how much (the damage in its own colour), the
// health left and what the defence took. It only writes; the screen calls each part
// at the moment of the record's animation it belongs to. Names and health are read
// from the battle when written.
class BattleLog {
public:
    static constexpr uint32_t damageColour = 0xFF7920;

    BattleLog(std::shared_ptr<ScrollableTextField> log, std::shared_ptr<model::battle::BattleModel> battle);

    // Texts as they are, each followed by a line break.
    void line(const std::string& text);
    void lines(const std::vector<std::string>& texts);
    void roundHeader(unsigned round);
    // The last throw of each side (none of the monster's while it is stunned).
    void rolls(const std::vector<unsigned>& heroRolls, const std::vector<unsigned>& monsterRolls, bool isStunned);

    // A blow that landed: who hit whom (or the critical form) for the damage, the
    // hero's heal, the health of the side hit, and what its defence pool took.
    void meleeBlow(const model::battle::actionresults::MeleeActionResult& record);
    // The monster's blow after a failed flight.
    void failedFlightBlow(const model::battle::actionresults::EscapeActionResult& record);
    // A die hurled at the other side, with the health of the side hit.
    void thrownDie(const model::battle::actionresults::RandomActionResult& record);
    // A consumable used; a healing one with the health it restored.
    void itemUsed(const model::battle::actionresults::UseActionResult& record);
    // What the thorns sent back at the monster.
    void reflectedDamage(double damage);

private:
    void append(const std::string& text, uint32_t colour);
    void append(const std::string& text);
    void newLine();
    // " (health / most)" of one side.
    void health(bool heroSide);
    std::string sideName(bool hero) const;

    std::shared_ptr<ScrollableTextField> _log;
    std::shared_ptr<model::battle::BattleModel> _battle;
};
