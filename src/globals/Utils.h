#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

// Every text the game shows is a key looked up in the texts file of a language
// ("assets/strings/en_US/names.xml") when it is shown; numbered placeholders {0},
// {1} ... are filled from arguments. The texts of the last language asked for stay
// in memory; asking for another reads its file. A key without a text shows as itself;
// a missing or broken texts file leaves every key showing as itself and is logged once.
//
// Also reads the monster data files.
class Utils {
public:
    Utils() = delete;

    // The text of `key` in `locale` ("en-US", "ru-RU"), or in the current language
    // (locale of the user settings) when none is given.
    static std::string getLocalizedString(const std::string& key, const std::string& locale = "");
    // The text of `key` in the current language with every {n} replaced by the n-th
    // argument; a placeholder without an argument stays as it is.
    static std::string subtituteLocalized(const std::string& key, const std::vector<std::string>& args);
    template <class... Args>
    static std::string subtituteLocalized(const std::string& key, const Args&... args);

    // {n} replaced in any text (no look-up).
    static std::string substitute(const std::string& text, const std::vector<std::string>& args);
    // The text an argument shows as: texts as they are, numbers in their shortest text.
    static std::string argumentText(const std::string& value) { return value; }
    static std::string argumentText(const char* value) { return value; }
    static std::string argumentText(bool value) { return value ? "true" : "false"; }
    static std::string argumentText(double value);
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string argumentText(T value) { return argumentText(static_cast<double>(value)); }

    // The current language ("en-US" when the settings are not made yet).
    static std::string currentLocale();
    // "assets/strings/en_US/names.xml" for "en-US".
    static std::string textsFilePath(const std::string& locale);

    // "assets/monsters/{species}.xml" of the application folder, parsed; throws engine::Error.
    static std::unique_ptr<pugi::xml_document> getMonsterXml(const std::string& species);
    // The names of the files of "assets/monsters", each without ".xml", sorted by name.
    static std::vector<std::string> getMonsterSpecies();

    // Forgets the loaded texts (tests; the registry reset calls it).
    static void reset();
};

template <class... Args>
std::string Utils::subtituteLocalized(const std::string& key, const Args&... args)
{
    return subtituteLocalized(key, std::vector<std::string>{argumentText(args)...});
}
