#pragma once
#include <string>

// What the program was asked on its command line, read before anything is made: the
// help and the version are printed and the program ends; an option it does not know,
// or one without its value, ends it with a one-line error and the usual exit code of a
// wrong command line (2). The folder options are read again by the folders
// themselves (engine::io::Folders::configure); here they are only checked.
struct CommandLine {
    enum class Action { Play, PrintHelp, PrintVersion, Refuse };
    static constexpr int refusedExitCode = 2;

    Action action = Action::Play;
    std::string error;  // Refuse: what is wrong, one line

    bool headless = false;
    bool fullscreen = false;
    bool testLoading = false;
    bool adStandIn = false;
    std::string renderer;  // "software", "opengl", or empty: chosen by what the machine has
    long frames = 0;
    std::string screenshot;
    int width = 960;
    int height = 640;

    static CommandLine parse(int argc, const char* const* argv);
    // The text of --help and the line of --version.
    static std::string usage();
    static std::string versionLine();
};
