#pragma once
#include <string>

namespace globals {

// The string keys the model shares: stat keys (also the names of the character fields
// that a level-up raises), quest and challenge statuses, and the use-item kinds.
struct StrConsts {
    // Stat keys of addedStats, effectsStats and the level-up gains.
    static inline const std::string statHP = "maxHealth";
    static inline const std::string statMana = "maxMana";
    static inline const std::string statStrength = "strength";
    static inline const std::string statDefense = "defense";
    static inline const std::string statDiceAttack = "diceMelee";

    // Quest and challenge statuses.
    static inline const std::string questStatusInProgress = "inProgress";
    static inline const std::string questStatusSuccess = "success";
    static inline const std::string questStatusFailure = "failure";

    // Kind of the thrown-die battle event.
    static inline const std::string encounterRandomActionThrow = "encounterRandomActionThrow";

    // Use-item kinds.
    static inline const std::string useItemRestoreHealth = "restoreHealth";
    static inline const std::string useItemRestoreHealthPercent = "restoreHealthPercent";
    static inline const std::string useItemMessage = "useItemMessage";
};

}
