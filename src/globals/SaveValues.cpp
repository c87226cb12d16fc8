/*
 * Defines how each entry of the save's values block is written and read back, as a table of paired
 * functions. SaveData walks the table to write and calls find for each saved name to read, passing
 * a State that carries the player, an optional main model and the pending health. The helpers
 * above the table add limits that the plain number checks lack. An error in a reader goes up to
 * the caller, with values read earlier already applied.
 */
#include "globals/SaveValues.h"

#include "base/persistent/FieldTable.h"
#include "engine/core/Error.h"
#include "globals/SaveNumbers.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"

namespace globals {

namespace {

// The hero's level read back: anything past this is a damaged file, not a game.
constexpr uint32_t maxLevel = 1000;

std::string flagText(bool value)
{
    return value ? "true" : "false";
}

model::characters::Hero& heroOf(const SaveValues::State& state)
{
    return *state.player.hero();
}

// The limits apply after the fraction is dropped: "1000.9" gives 1000 and is accepted, while "0.5"
// becomes 0 and is refused.
uint32_t levelValue(const std::string& text)
{
    const uint32_t level = SaveNumbers::unsignedValue(text, "level");
    if (level < 1 || level > maxLevel)
        throw engine::Error("Level out of range in save: " + text);
    return level;
}

// Zero is accepted and fractions are kept, since experience is read as a real.
double experienceValue(const std::string& text)
{
    const double exp = SaveNumbers::realValue(text, "exp");
    if (exp < 0)
        throw engine::Error("Negative experience in save: " + text);
    return exp;
}

// Returns the caller's own string, so the reference lasts only as long as that string; the
// skinName reader copies it at once.
const std::string& lookValue(const std::string& text)
{
    if (text != "" && text != "skeleton" && text != "reaper")
        throw engine::Error("Unknown look in save: " + text);
    return text;
}

using State = SaveValues::State;

}

// Built on the first call and never changed, so the pointers find returns stay valid. The lambdas
// capture nothing, which lets them be plain function pointers; whatever a reader needs must
// therefore come through State. A new entry needs both functions under one name, and renaming an
// entry makes older saves skip that value.
const std::vector<SaveValues::Value>& SaveValues::table()
{
    static const std::vector<Value> values{
        {"globalPosition", [](const State& s) { return persistent::numberText(s.player.globalPosition); },
            [](State& s, const std::string& t) { s.player.globalPosition = SaveNumbers::unsignedValue(t, "globalPosition"); }},
        {"heroHealth", [](const State& s) { return persistent::numberText(heroOf(s).health); },
            [](State& s, const std::string& t) { s.health = SaveNumbers::unsignedValue(t, "heroHealth"); }},
        {"heroMaxHealth", [](const State& s) { return persistent::numberText(heroOf(s).maxHealth); },
            [](State& s, const std::string& t) { heroOf(s).maxHealth = SaveNumbers::unsignedValue(t, "heroMaxHealth"); }},
        {"heroStrength", [](const State& s) { return persistent::numberText(heroOf(s).strength); },
            [](State& s, const std::string& t) { heroOf(s).strength = SaveNumbers::realValue(t, "heroStrength"); }},
        {"heroDefense", [](const State& s) { return persistent::numberText(heroOf(s).defense); },
            [](State& s, const std::string& t) { heroOf(s).defense = SaveNumbers::realValue(t, "heroDefense"); }},
        {"gold", [](const State& s) { return persistent::numberText(s.player.gold); },
            [](State& s, const std::string& t) { s.player.gold = SaveNumbers::unsignedValue(t, "gold"); }},
        {"level", [](const State& s) { return persistent::numberText(heroOf(s).level); },
            [](State& s, const std::string& t) { heroOf(s).level = levelValue(t); }},
        {"exp", [](const State& s) { return persistent::numberText(s.player.experience); },
            [](State& s, const std::string& t) { s.player.experience = experienceValue(t); }},
        {"challengesCompleted", [](const State& s) { return persistent::numberText(s.player.challengesCompleted); },
            [](State& s, const std::string& t) {
                s.player.challengesCompleted = SaveNumbers::unsignedValue(t, "challengesCompleted");
            }},
        {"challengesFailed", [](const State& s) { return persistent::numberText(s.player.challengesFailed); },
            [](State& s, const std::string& t) {
                s.player.challengesFailed = SaveNumbers::unsignedValue(t, "challengesFailed");
            }},
        {"hour", [](const State& s) { return persistent::numberText(s.mainModel ? s.mainModel->hour() : 1); },
            [](State& s, const std::string& t) {
                // The model holds the hours 1 to 24, and a 24 written to it wraps to 0,
                // which reads as 1: the day's last hour is given as the half hour that
                // rounds up to it, so it comes back as it was saved.
                const double hour = SaveNumbers::realValue(t, "hour");
                // The text is checked even without a main model, so a malformed hour is refused
                // there too. Only an exact 24 is replaced.
                if (s.mainModel)
                    s.mainModel->setHour(hour == 24 ? 23.5 : hour);
            }},
        {"bossesEnabled", [](const State& s) { return flagText(s.player.bossesEnabled); },
            [](State& s, const std::string& t) { s.player.bossesEnabled = SaveNumbers::flag(t); }},
        {"reaperAwaits", [](const State& s) { return flagText(s.mainModel && s.mainModel->reaperAwaits); },
            [](State& s, const std::string& t) {
                // With no model the flag is dropped, matching the false that the writer gives in
                // that case.
                if (s.mainModel)
                    s.mainModel->reaperAwaits = SaveNumbers::flag(t);
            }},
        {"killedTrueReaper", [](const State& s) { return flagText(s.player.killedTrueReaper); },
            [](State& s, const std::string& t) { s.player.killedTrueReaper = SaveNumbers::flag(t); }},
        {"skinName", [](const State& s) { return s.player.skinName; },
            [](State& s, const std::string& t) { s.player.skinName = lookValue(t); }},
    };
    return values;
}

// A linear search by exact, case-sensitive name.
const SaveValues::Value* SaveValues::find(const std::string& name)
{
    for (const Value& value : table())
        if (name == value.name)
            return &value;
    return nullptr;
}

}
