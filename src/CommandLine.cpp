/*
 * Turns the program's arguments into one CommandLine value, reading them left to right. Each word
 * is tried as a help or version request, then as a stand-alone flag, then as an option with a
 * value, which apply checks and stores. An error travels back as text, and refused wraps it in a
 * result of its own. A new option with a value needs its name in the valued list, a branch in
 * apply if it sets a field, and a line in usage.
 */
#include "CommandLine.h"

#include "common/Helper.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Options that take a value, as "--name VALUE" or "--name=VALUE".
constexpr std::string_view valued[] = {"--app-dir", "--storage-dir", "--external-dir", "--window", "--frames",
    "--screenshot", "--renderer"};

// Options that stand alone and switch something on.
struct Flag {
    std::string_view name;
    bool CommandLine::*field;
};
constexpr Flag flags[] = {{"--headless", &CommandLine::headless}, {"--fullscreen", &CommandLine::fullscreen},
    {"--test-loading", &CommandLine::testLoading}, {"--ad-stand-in", &CommandLine::adStandIn}};

// Compares the whole word, so "--headless=1" matches no flag; parse then finds that "--headless"
// takes no value and refuses it. The null member pointer returned for no match tests as false.
bool CommandLine::*flagNamed(std::string_view name)
{
    for (const Flag& flag : flags)
        if (flag.name == name)
            return flag.field;
    return nullptr;
}

bool takesValue(std::string_view name)
{
    for (std::string_view option : valued)
        if (option == name)
            return true;
    return false;
}

// Starts from a default CommandLine, so whatever was read before the error is dropped, including
// fields that apply had half filled.
CommandLine refused(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.error = std::move(error);
    return line;
}

// Applies one option with its value; returns the error, or empty.
std::string apply(CommandLine& line, std::string_view name, const std::string& value)
{
    if (name == "--window") {
        char rest = 0;
        // The final %c catches trailing text: "800x600" converts two items and passes, "800x600px"
        // converts three and "800" only one, so both are refused.
        if (std::sscanf(value.c_str(), "%dx%d%c", &line.width, &line.height, &rest) != 2 || line.width < 160
            || line.height < 120)
            return "--window wants WIDTHxHEIGHT, at least 160x120, not '" + value + "'";
    } else if (name == "--frames") {
        char* end = nullptr;
        line.frames = std::strtol(value.c_str(), &end, 10);
        // strtol leaves end at the first character it did not use: the terminator for "60", the
        // "s" for "60s", which is refused. Zero passes.
        if (value.empty() || *end != '\0' || line.frames < 0)
            return "--frames wants a number of frames, not '" + value + "'";
    } else if (name == "--screenshot") {
        line.screenshot = value;
    } else if (name == "--renderer") {
        if (value != "software" && value != "opengl")
            return "--renderer takes software or opengl, not '" + value + "'";
        line.renderer = value;
    }
    return {};
}

}

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            // Returns at once, so words after it are not checked: "--help --bogus" prints the
            // help, while "--bogus --help" is refused.
            line.action = Action::PrintHelp;
            return line;
        }
        if (word == "--version") {
            line.action = Action::PrintVersion;
            return line;
        }
        if (bool CommandLine::*flag = flagNamed(word)) {
            line.*flag = true;
            continue;
        }
        const auto equals = word.find('=');
        // Without an equals sign, find gives npos and substr keeps the whole word as the name.
        const std::string name = word.substr(0, equals);
        if (!takesValue(name))
            return refused("unknown option '" + word + "' (zarkwell --help lists the options)");
        // The value follows the first equals sign, or is the next word whatever it looks like; ++i
        // keeps the loop from reading that word as an option.
        std::string value;
        if (equals != std::string::npos)
            value = word.substr(equals + 1);
        else if (i + 1 < argc)
            value = argv[++i];
        else
            return refused(name + " wants a value");
        // Catches "--frames=" as well as an empty argument after the name.
        if (value.empty())
            return refused(name + " wants a value");
        if (std::string error = apply(line, name, value); !error.empty())
            return refused(error);
    }
    return line;
}

std::string CommandLine::usage()
{
    // The default window size is written out here and must be kept in step with width and height
    // in CommandLine.
    return "Usage: zarkwell [OPTION]...\n"
           "A dice-driven fantasy role-playing game.\n"
           "\n"
           "  --fullscreen          fill the screen\n"
           "  --window WxH          the window's size in points (default 960x640)\n"
           "  --renderer KIND       software or opengl (default: OpenGL, unless it is a software\n"
           "                        rasterizer)\n"
           "  --app-dir DIR         the game's data (default: app/ beside the program)\n"
           "  --storage-dir DIR     settings and saves (default: $XDG_DATA_HOME/zarkwell)\n"
           "  --external-dir DIR    where the sound archive lies (default: $XDG_DATA_HOME/zarkwell/external)\n"
           "  --headless            no window: run --frames N frames on a manual clock, silent\n"
           "  --frames N            the frames of a headless run\n"
           "  --screenshot FILE     a headless run ends by saving its last frame as a PNG\n"
           "  --test-loading        the developers' loading test\n"
           "  --ad-stand-in         the developers' stand-ins for the ad services: a strip where\n"
           "                        the banner would be, a paying countdown for the video\n"
           "  --help                print this help and end\n"
           "  --version             print the version and end\n";
}

std::string CommandLine::versionLine()
{
    return "zarkwell " + Helper::getAppVersion() + "\n";
}
