#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine::device {

// The identifiers and keys of the outside services (ad units, the video zone, the
// attribution and analytics keys, community links) are settings, never built in. They
// come from the environment (ZARKWELL_ + the name in upper case, e.g.
// ZARKWELL_BANNERADUNITID), else from "services.xml" in the storage folder
// (<services><setting name="..." value="..."/></services>), else their defaults.
// The keys (the attribution and analytics keys) are never printed or logged. The ad
// unit, the video application and the video zone are identifiers, not keys: the
// rewarded video's log lines name the zone, as the game's log asks of them.
class ServiceSettings {
public:
    ServiceSettings() = default;
    // Reads the file; a missing or broken one counts as empty.
    explicit ServiceSettings(const std::filesystem::path& file);

    std::string get(const std::string& name, const std::string& fallback = "") const;
    void set(const std::string& name, const std::string& value) { _values[name] = value; }

    static std::string environmentName(const std::string& name);

private:
    std::map<std::string, std::string> _values;
};

}
