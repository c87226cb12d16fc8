/*
 * Loads monster species from XML and turns them into fighters of a given level. A monster must be
 * loaded before setLevel, since the weights read from the file divide the level's stat pool, and
 * gear is added after the split for humanoids. The prefix table is shared by all monsters and
 * supplies the first word of a non-boss name. Random generation, creation by name and the data
 * check go through the same load.
 */
#include "model/characters/Monster.h"

#include "Game.h"
#include "common/DataFileReader.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/Consts.h"
#include "globals/Utils.h"
#include "mechanics/EncounterMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

namespace model::characters {

std::vector<MonsterPrefix> Monster::monsterPrefixes;

namespace {

const char* const gearMaterial = "Smaterial_rusty_iron";

std::string speciesFileName(const std::string& file)
{
    return "assets/monsters/" + file + ".xml";
}

// A species name is a key into the monster folder, never a path.
bool isSpeciesKey(const std::string& file)
{
    // The parameter is unsigned char because isalnum is undefined for negative values. Dots and
    // slashes are refused, so a name cannot lead out of the folder.
    return !file.empty() && std::all_of(file.begin(), file.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

double readNumber(const pugi::xml_attribute& attribute, const std::string& what)
{
    double value = 0;
    // A missing attribute ends here as well and is reported with an empty value. Infinity and NaN
    // are refused because the range checks and casts that follow need a finite number.
    if (!attribute || !persistent::parseNumber(attribute.value(), value) || !std::isfinite(value))
        throw engine::Error(what + " \"" + attribute.value() + "\" is not a number");
    return value;
}

void loadPrefixes()
{
    DataFileReader file(Monster::prefixFile, "monsterPrefixes");
    // Rows are collected locally and moved into the shared table after finish returns, so an
    // exception on the way leaves the table as it was.
    std::vector<MonsterPrefix> rows;
    file.forEachRow("prefix", [&](const pugi::xml_node& row) {
        MonsterPrefix prefix;
        Helper::loadFromXml(prefix, row);
        rows.push_back(prefix);
    });
    file.finish();
    Monster::monsterPrefixes = std::move(rows);
}

// Makes, loads, scales and balances one species.
std::shared_ptr<Monster> makeScaled(const std::string& file, unsigned level)
{
    // The order matters: setLevel needs the loaded weights, and the balancing works on the scaled
    // stats.
    auto monster = std::make_shared<Monster>();
    monster->load(file);
    monster->setLevel(level);
    mechanics::EncounterMechanics::adjustMonsterToLevel(*monster, level);
    return monster;
}

}

Monster::Monster()
{
    _actions.push_back(std::make_shared<battle::actions::MeleeAction>(this));
    // The first monster made pays for reading the table; later ones find it filled.
    if (monsterPrefixes.empty())
        loadPrefixes();
}

void Monster::load(const std::string& file)
{
    if (!isSpeciesKey(file))
        throw engine::Error("Monster species \"" + file + "\" is not a species name");
    DataFileReader reader(speciesFileName(file), "");
    const pugi::xml_node& root = reader.root();

    specie = root.attribute("specie").value();
    type = root.attribute("type").value();
    armature = root.attribute("armature").value();
    isBoss = std::string(root.attribute("isBoss").value()) == "true";
    if (specie.empty())
        reader.addProblem("no specie");
    reader.check([&] {
        pugi::xml_attribute minLevelAttribute = root.attribute("minLevel");
        double min = minLevelAttribute ? readNumber(minLevelAttribute, "minLevel") : 0;
        if (min < 0)
            throw engine::Error("minLevel is below 0");
        // Checked before the cast, since converting a real outside the range of unsigned is
        // undefined. A fraction is dropped: 2.5 becomes 2.
        if (min > std::numeric_limits<unsigned>::max())
            throw engine::Error("minLevel is too large");
        minLevel = static_cast<unsigned>(min);
    });

    // Every weight must be there: their sum divides the stat pool.
    bool hasHealth = false, hasMana = false, hasStrength = false, hasDefense = false, hasDice = false;
    reader.forEachRow(root.child("stats"), "stat", [&](const pugi::xml_node& stat) {
        std::string name = stat.attribute("name").value();
        // Refusing negative weights keeps each share of the pool between zero and the whole pool.
        auto weight = [&] {
            double value = readNumber(stat.attribute("weight"), name + " weight");
            if (value < 0)
                throw engine::Error(name + " weight is below 0");
            return value;
        };
        // Stats with other names are ignored. A flag is set only after its value was read without
        // an exception.
        if (name == "health") {
            weightHealth = weight();
            hasHealth = true;
        } else if (name == "mana") {
            weightMana = weight();
            hasMana = true;
        } else if (name == "strength") {
            weightStrenght = weight();
            hasStrength = true;
        } else if (name == "defense") {
            weightDefense = weight();
            hasDefense = true;
        } else if (name == "diceMelee") {
            double faces = readNumber(stat.attribute("value"), "diceMelee value");
            if (faces < 1)
                throw engine::Error("diceMelee has no faces");
            if (faces > std::numeric_limits<unsigned>::max())
                throw engine::Error("diceMelee has too many faces");
            diceMelee = static_cast<unsigned>(faces);
            hasDice = true;
        }
    });
    for (auto [present, name] : {std::pair{hasHealth, "health"}, {hasMana, "mana"}, {hasStrength, "strength"},
             {hasDefense, "defense"}, {hasDice, "diceMelee"}}) {
        if (!present)
            reader.addProblem(std::string("no ") + name + " stat");
    }
    // Checked only when all four weights were read, so a missing one is not reported a second time
    // as a bad sum. As none is negative, a sum of 0 means all are 0, and setLevel would divide by
    // it.
    if (hasHealth && hasMana && hasStrength && hasDefense
        && weightHealth + weightMana + weightStrenght + weightDefense <= 0)
        reader.addProblem("the four weights add up to 0");
    reader.finish();

    // On a fresh monster both maxima are still 0 here.
    health = maxHealth;
    mana = maxMana;
}

// Splits the level's pool by weight and rounds each share down, so a few points can be lost. If
// the table gives 50 at level 4, the pool is 50 * 3 / 6 = 25; weights 2, 0, 1, 1 then yield 12
// health points, 0 mana, 6 strength and 6 defence, 24 in all.
void Monster::setLevel(unsigned newLevel)
{
    level = newLevel;
    // Computed in this order, as the level table gives it.
    double pool = 1.0 / (2.0 + newLevel) * 3.0 * mechanics::ExpMechanics::getActualStatByLevel(newLevel);
    double weights = weightHealth + weightMana + weightStrenght + weightDefense;
    auto share = [&](double weight) { return std::floor(weight / weights * pool); };
    // A pool point put into health or mana buys this many points of it, while strength and defence
    // take the share as it is.
    const double worth = Consts::meleeDamageModifier;

    // At least one pool point goes to health, even with a weight of 0.
    maxHealth = static_cast<unsigned>(std::max(share(weightHealth), 1.0) * worth);
    maxMana = static_cast<unsigned>(share(weightMana) * worth);
    strength = std::max(1.0, share(weightStrenght));
    defense = share(weightDefense);
    health = maxHealth;
    mana = maxMana;

    // Gear comes last because calcTotalAddedStats refills health to the maximum with bonuses,
    // which needs the new maxHealth.
    if (type == "humanoid") {
        makeGear();
        calcTotalAddedStats();
    }
}

void Monster::makeGear()
{
    const auto& manager = *Game::itemComponentsManager;
    items.clear();
    items.push_back(manager.getRandomItemByVesselTypeAndMaterial("weapon", gearMaterial));
    // Armor and shield are drawn separately, so a humanoid may get both, one or neither.
    if (Helper::random() > 0.5)
        items.push_back(manager.getRandomItemByVesselTypeAndMaterial("armor", gearMaterial));
    if (Helper::random() > 0.5)
        items.push_back(manager.getRandomItemByVesselTypeAndMaterial("shield", gearMaterial));
    // The manager may find no item; nulls are dropped here because calcTotalAddedStats
    // dereferences each entry.
    std::erase(items, nullptr);
}

void Monster::calcTotalAddedStats()
{
    // Cleared first, so a repeated call does not count the gear twice. Equal keys add up: a 2 and
    // a 3 on one stat give 5.
    addedStats.clear();
    for (const auto& item : items) {
        for (const auto& [key, value] : item->addedStats)
            addedStats[key] += value;
    }
    health = actualMaxHealth();
}

std::string Monster::prefixFor(unsigned forLevel)
{
    if (monsterPrefixes.empty())
        return "";
    // The first row that reaches the level wins, so rows must be in rising order of maxLevel. With
    // rows ending at 5 and 10, level 6 takes the second, and level 11 falls through to the last
    // row.
    for (const MonsterPrefix& prefix : monsterPrefixes) {
        if (prefix.maxLevel >= forLevel)
            return prefix.name;
    }
    return monsterPrefixes.back().name;
}

std::string Monster::specieName() const
{
    if (isBoss)
        return Utils::getLocalizedString(specie);
    return Helper::capitalize(Utils::getLocalizedString(prefixFor(level)) + " " + Utils::getLocalizedString(specie));
}

std::vector<std::string> Monster::speciesFiles()
{
    std::vector<std::string> files = Utils::getMonsterSpecies();
    // Sorting gives callers the same order whatever order the names arrive in.
    std::sort(files.begin(), files.end());
    return files;
}

void Monster::checkSpeciesFiles()
{
    std::string faults;
    try {
        // Emptied first, so that after a failed read no earlier table stays in use.
        monsterPrefixes.clear();
        loadPrefixes();
    } catch (const std::exception& error) {
        faults = error.what();
    }
    // Skipped when the prefixes failed: each Monster constructor would try to load the empty table
    // again and repeat the same fault for every species.
    if (faults.empty()) {
        for (const std::string& file : speciesFiles()) {
            try {
                Monster().load(file);
            } catch (const std::exception& error) {
                // One damaged species does not stop the loop; its message is joined to the others
                // with "; ".
                faults += (faults.empty() ? "" : "; ") + std::string(error.what());
            }
        }
    }
    if (!faults.empty())
        throw engine::Error(faults);
}

std::shared_ptr<Monster> Monster::generateMonsterByLevel(unsigned forLevel)
{
    std::vector<std::shared_ptr<Monster>> candidates;
    for (const std::string& file : speciesFiles()) {
        // Every species is loaded and scaled before the filter, so a single damaged file makes the
        // whole draw throw.
        auto monster = makeScaled(file, forLevel);
        if (monster->minLevel <= forLevel && !monster->isBoss)
            candidates.push_back(monster);
    }
    // With no candidate the pick is empty and becomes null, which callers must expect.
    return Helper::randomFromArray(candidates).value_or(nullptr);
}

std::shared_ptr<Monster> Monster::createMonsterByLevel(const std::string& file, unsigned forLevel)
{
    return makeScaled(file, forLevel);
}

std::vector<std::shared_ptr<Monster>> Monster::getMonsters(bool excludeBosses)
{
    std::vector<std::shared_ptr<Monster>> monsters;
    for (const std::string& file : speciesFiles()) {
        // No setLevel follows, so these monsters have 0 health and no gear.
        auto monster = std::make_shared<Monster>();
        monster->load(file);
        if (!(excludeBosses && monster->isBoss))
            monsters.push_back(monster);
    }
    return monsters;
}

}
