/*
 * Turns action records and battle state into localized text and appends it piece by piece to a
 * scrolling text field. The public methods build a line from several append() calls and close it
 * with newLine(), so the order of the calls is the order of the words on screen. Names and health
 * come from the shared battle at that moment, so a caller has to write a blow while the battle
 * holds the values to be shown.
 */
#include "screens/BattleLog.h"

#include "common/AssetNames.h"
#include "globals/Utils.h"
#include "model/battle/BattleModel.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "objects/ScrollableTextField.h"

using namespace model::battle::actionresults;

namespace {

// Holds the text keys used below, spelled as the methods spell them; a key added to a method
// belongs here too. The list is built during static initialization, by the registration that
// follows.
std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const char* key : {"Sbatlle_round", "Sbatlle_hero_roll", "Sbatlle_enemy_roll", "Sbatlle_hero",
             "Sbatlle_land_critical", "Sbatlle_hits_and_deals", "Sbatlle_melee_damage", "Sbatlle_hero_healed",
             "Sbatlle_damage_blocked", "Sbatlle_damage_recieved", "Sbatlle_enemy_throws", "Sbatlle_hero_throws",
             "Sbatlle_melee_damage2", "Sbatlle_item_used", "Sbatlle_item_restored"})
        names.push_back({AssetKind::TextKey, key});
    return names;
}

const AssetNames::Registration assetNames("BattleLog", namesOfAssets());

// An empty list of throws reads as 0; {3, 5} gives 5.
unsigned lastOf(const std::vector<unsigned>& rolls) { return rolls.empty() ? 0 : rolls.back(); }

}

BattleLog::BattleLog(std::shared_ptr<ScrollableTextField> log, std::shared_ptr<model::battle::BattleModel> battle)
    : _log(std::move(log)), _battle(std::move(battle))
{
}

void BattleLog::append(const std::string& text, uint32_t colour)
{
    // The text field may be null, and then nothing is written. The battle may not: callers read
    // names and health from it before they get here.
    if (_log)
        _log->append(text, colour);
}

void BattleLog::append(const std::string& text)
{
    append(text, ScrollableTextField::DefaultColour);
}

void BattleLog::newLine()
{
    if (_log)
        _log->newLine();
}

void BattleLog::line(const std::string& text)
{
    append(text);
    newLine();
}

void BattleLog::lines(const std::vector<std::string>& texts)
{
    for (const auto& t : texts)
        line(t);
}

void BattleLog::roundHeader(unsigned round)
{
    line(Utils::subtituteLocalized("Sbatlle_round", round));
}

void BattleLog::rolls(const std::vector<unsigned>& heroRolls, const std::vector<unsigned>& monsterRolls,
    bool isStunned)
{
    append(Utils::subtituteLocalized("Sbatlle_hero_roll", lastOf(heroRolls)));
    // Both throws share one line. A stunned monster's part is left out altogether, not written as
    // 0.
    if (!isStunned)
        append(Utils::subtituteLocalized("Sbatlle_enemy_roll", _battle->monster()->specieName(), lastOf(monsterRolls)));
    newLine();
}

void BattleLog::meleeBlow(const MeleeActionResult& record)
{
    // The side hit decides both names: with the hero hit, sideName(false) gives the monster as the
    // attacker and sideName(true) the hero as the target. The critical form takes the attacker
    // alone.
    const bool heroHit = record.targetIsHero;
    if (record.isCritHit)
        append(Utils::subtituteLocalized("Sbatlle_land_critical", sideName(!heroHit)));
    else
        append(Utils::subtituteLocalized("Sbatlle_hits_and_deals", sideName(!heroHit), sideName(heroHit)));
    append(Utils::subtituteLocalized("Sbatlle_melee_damage", record.damage), damageColour);
    if (record.heroHealed > 0) {
        newLine();
        append(Utils::subtituteLocalized("Sbatlle_hero_healed", record.heroHealed));
    }
    health(heroHit);
    newLine();
    // Written after the blow's own line is closed, so the blocked amount stands on a line of its
    // own, and not at all when it is 0.
    if (record.blockedDamage > 0)
        line(Utils::subtituteLocalized("Sbatlle_damage_blocked", record.blockedDamage));
}

void BattleLog::failedFlightBlow(const EscapeActionResult& record)
{
    // The sides are fixed, since in a failed flight it is the monster that strikes the hero.
    append(Utils::subtituteLocalized("Sbatlle_hits_and_deals", sideName(false), sideName(true)));
    append(Utils::subtituteLocalized("Sbatlle_melee_damage", record.monsterDamage), damageColour);
    health(true);
    newLine();
}

void BattleLog::thrownDie(const RandomActionResult& record)
{
    // Both texts are given the monster's name, whichever side throws.
    append(Utils::subtituteLocalized(record.targetIsHero ? "Sbatlle_enemy_throws" : "Sbatlle_hero_throws",
        _battle->monster()->specieName()));
    append(Utils::subtituteLocalized("Sbatlle_melee_damage2", record.damage));
    health(record.targetIsHero);
    newLine();
}

void BattleLog::itemUsed(const UseActionResult& record)
{
    line(Utils::subtituteLocalized("Sbatlle_item_used", record.itemName));
    // These two types add a second line with value1 and the hero's health; other types end after
    // the item's name.
    if (record.type == "restoreHealth" || record.type == "restoreHealthPercent") {
        append(Utils::subtituteLocalized("Sbatlle_item_restored", record.value1));
        health(true);
        newLine();
    }
}

void BattleLog::reflectedDamage(double damage)
{
    line(Utils::subtituteLocalized("Sbatlle_damage_recieved", _battle->monster()->specieName(), damage));
}

void BattleLog::health(bool heroSide)
{
    // The cast gives both branches the common base type, which the conditional needs to bind a
    // reference without copying a character.
    const model::characters::BaseCharacter& side = heroSide
        ? static_cast<const model::characters::BaseCharacter&>(*_battle->hero())
        : *_battle->monster();
    append(Utils::subtituteLocalized(" ({0} / {1})", side.health, side.actualMaxHealth()));
}

std::string BattleLog::sideName(bool hero) const
{
    return hero ? Utils::getLocalizedString("Sbatlle_hero") : _battle->monster()->specieName();
}
