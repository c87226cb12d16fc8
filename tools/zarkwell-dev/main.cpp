/*
 * Each subcommand of the tool is an entry in one table, filled by DevCommandRegistration objects
 * and searched by main under the first argument. The chosen command gets the remaining arguments
 * as plain strings and may parse them with DevArgs, which splits them into options and bare words.
 * What the command returns becomes the exit status; an unknown name gives 2 and an exception gives
 * 1.
 */
#include "DevCommand.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace dev {

std::map<std::string, DevCommand>& commands()
{
    // Built on first use, because registrations are namespace-scope objects in other source files
    // and their initialisation order across files is not fixed. A plain global table might not
    // exist yet when the first one runs.
    static std::map<std::string, DevCommand> table;
    return table;
}

DevCommandRegistration::DevCommandRegistration(DevCommand command)
{
    std::string name = command.name;
    commands()[name] = std::move(command);
}

DevArgs::DevArgs(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0) {
            std::string value;
            // An option takes the next argument unless that starts with "--", so "--seed -5"
            // stores "-5", while "--fresh --seed 4" leaves "--fresh" empty. A bare word right
            // after a flag becomes its value, so put words first.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                value = args[++i];
            _options[a] = value;
        } else {
            _words.push_back(a);
        }
    }
}

bool DevArgs::has(const std::string& option) const
{
    return _options.count(option) != 0;
}

std::string DevArgs::get(const std::string& option, const std::string& fallback) const
{
    auto it = _options.find(option);
    return it == _options.end() ? fallback : it->second;
}

long long DevArgs::getInt(const std::string& option, long long fallback) const
{
    // An option given without a value counts as absent here, though has() still reports it.
    auto it = _options.find(option);
    return it == _options.end() || it->second.empty() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
}

double DevArgs::getDouble(const std::string& option, double fallback) const
{
    auto it = _options.find(option);
    return it == _options.end() || it->second.empty() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

}

static int printHelp()
{
    std::puts("usage: zarkwell-dev COMMAND [ARGS...]");
    for (const auto& [name, command] : dev::commands())
        std::printf("  %s\n", command.usage.c_str());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) == "help" || std::string(argv[1]) == "--help")
        return printHelp();
    // The headless commands never read SDL's events, so the quit SDL would make of a
    // SIGINT or SIGTERM never arrives: let the signals end the tool as they end any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto it = dev::commands().find(argv[1]);
    if (it == dev::commands().end()) {
        std::fprintf(stderr, "zarkwell-dev: unknown command '%s'\n", argv[1]);
        printHelp();
        return 2;
    }
    try {
        return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarkwell-dev %s: %s\n", argv[1], e.what());
        return 1;
    }
}
