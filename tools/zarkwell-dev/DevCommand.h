#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dev {

// One subcommand of zarkwell-dev. `args` holds the words after the command's name.
// It returns the process exit code.
struct DevCommand {
    std::string name;     // first word: "guid", "road", "scene" ...
    std::string usage;    // one line shown by `zarkwell-dev help`
    std::function<int(const std::vector<std::string>& args)> run;
};

// The table of subcommands; a file adds its own with a static DevCommandRegistration.
std::map<std::string, DevCommand>& commands();

struct DevCommandRegistration {
    explicit DevCommandRegistration(DevCommand command);
};

// Small argument helpers: `--name value` options and the words that are not options.
class DevArgs {
public:
    explicit DevArgs(const std::vector<std::string>& args);
    bool has(const std::string& option) const;
    std::string get(const std::string& option, const std::string& fallback = "") const;
    long long getInt(const std::string& option, long long fallback) const;
    double getDouble(const std::string& option, double fallback) const;
    const std::vector<std::string>& words() const { return _words; }

private:
    std::map<std::string, std::string> _options;
    std::vector<std::string> _words;
};

}
