#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::io {

// The three folders of a run: the application folder (read-only data beside the
// program), the storage folder (the player's state files) and the external storage
// root (the expansion archive). Each comes from the command line (--app-dir,
// --storage-dir, --external-dir), else from the environment (ZARKWELL_APP_DIR,
// ZARKWELL_STORAGE_DIR, ZARKWELL_EXTERNAL_DIR), else from the desktop defaults:
// `app/` beside the executable and `$XDG_DATA_HOME/zarkwell` (~/.local/share/zarkwell;
// a relative $XDG_DATA_HOME is ignored, and without $HOME the home folder comes from the
// password database). With no home at all there is no default storage folder.
// A storage folder given without an external root brings its own: "external" inside it.
class Folders {
public:
    static Folders& instance();

    // Reads the overrides of the command line and the environment; unknown words are left alone.
    void configure(int argc, const char* const* argv);
    // Sets all three at once (tests, tools); an empty path keeps the current one.
    void set(const std::filesystem::path& application, const std::filesystem::path& storage,
        const std::filesystem::path& external = {});

    const std::filesystem::path& application() const { return _application; }
    const std::filesystem::path& storage() const { return _storage; }
    const std::filesystem::path& external() const { return _external; }

    // A relative path resolved in a folder; an absolute one, or one that climbs out
    // with "..", is refused (engine::Error), so a name read from a file cannot point elsewhere.
    std::filesystem::path inApplication(const std::string& relative) const;
    std::filesystem::path inStorage(const std::string& relative) const;

    // Makes the storage folder and its "save" folder (private, 0700) and checks that
    // both are real folders of this user, never links or another user's, in a folder
    // that no other user can change (one that others may write is refused unless it is
    // sticky, like /tmp); throws engine::Error saying what is wrong, so the program can
    // refuse to start. Both folders are then kept open (anchorFolder), so the files of
    // the run stay in the folders checked here.
    void prepareStorage() const;
    // Removes the temporary files that a killed write left in the storage folder and its
    // "save" folder; gives how many.
    std::size_t removeStaleTemporaries() const;

    // `text` with every path in the storage, application or external folder named
    // relative to it (the home folder, which carries the login name, as "~"): what a
    // remote log line may say of a file.
    std::string withRelativeNames(std::string text) const;
    // One path named so.
    std::string nameForLog(const std::filesystem::path& path) const;

    static std::filesystem::path defaultApplication();
    static std::filesystem::path defaultStorage();

private:
    Folders();
    std::filesystem::path _application;
    std::filesystem::path _storage;
    std::filesystem::path _external;
    bool _externalGiven = false;  // by the command line or the environment
};

// `relative` under `base`; refuses absolute paths and ".." steps.
std::filesystem::path resolveUnder(const std::filesystem::path& base, const std::string& relative);

}
