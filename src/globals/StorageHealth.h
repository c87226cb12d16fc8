#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

// What the player must hear of the storage folder, each once per run:
// - a write that fails (a read-only or full disk, a folder that cannot be made) is
//   logged silently every time, and told once: progress cannot be saved;
// - a saved game that could not be read (kept aside, a new game started instead);
// - a road that could not be read (kept aside, made anew); not told when the saved
//   game is lost as well, since the new game replaces the road anyway.
// The display side sets the teller; what comes before it (during start-up) is told as
// soon as it is set, in the order above.
class StorageHealth {
public:
    StorageHealth() = delete;

    static void noteWriteFailure(const std::string& context, const std::exception& error);
    static void noteDamagedGame();
    static void noteDamagedRoad();
    // Installs the teller, given the text key of each message; earlier ones not yet
    // told are told at once.
    static void setTeller(std::function<void(const std::string& messageKey)> teller);
    static bool hasFailed() { return _failed; }
    static void reset();

    // The text keys of what the player is told.
    static constexpr const char* messageKey = "Smsg_cannotSave";
    static constexpr const char* damagedGameKey = "Smsg_saveDamaged";
    static constexpr const char* damagedRoadKey = "Smsg_roadDamaged";

private:
    static inline bool _failed = false;
    static inline bool _gameDamaged = false;
    static inline bool _roadDamaged = false;
    static inline std::vector<std::string> _told;
    static inline std::function<void(const std::string&)> _tell;
    static void tellPending();
};
