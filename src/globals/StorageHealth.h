#pragma once
#include <exception>
#include <functional>
#include <string>

// Whether the storage folder takes the game's writes. A write that fails (a read-only
// or full disk, a folder that cannot be made) is logged silently every time; the
// player is told once per run that progress cannot be saved, through `tell`, which the
// display side sets. A failure before that (during start-up) is told as soon as
// `tell` is set.
class StorageHealth {
public:
    StorageHealth() = delete;

    static void noteWriteFailure(const std::string& context, const std::exception& error);
    // Installs the teller; an earlier failure not yet told is told at once.
    static void setTeller(std::function<void()> teller);
    static bool hasFailed() { return _failed; }
    static void reset();

    // The text key of what the player is told.
    static constexpr const char* messageKey = "Smsg_cannotSave";

private:
    static inline bool _failed = false;
    static inline bool _told = false;
    static inline std::function<void()> _tell;
    static void tellOnce();
};
