/*
 * Looks up a text by key and fills its numbered placeholders, keeping one language in memory at a
 * time. A lookup settles the language first, reloads the shared map when that differs from the
 * loaded one, and falls back to the key itself. Substitution works on the finished text and
 * touches no shared state. The functions for monster files stand apart and read the folder or file
 * anew on each call.
 */
#include "globals/Utils.h"

#include "Game.h"
#include "base/persistent/FieldTable.h"
#include "common/Helper.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/UserSettings.h"

#include <map>
#include <optional>
#include <set>

namespace {

struct Texts {
    std::optional<std::string> locale;  // the locale loaded last
    std::map<std::string, std::string> byKey;
    std::set<std::string> reportedBroken;  // each bad texts file is logged once a run
};

Texts& texts()
{
    static Texts t;
    return t;
}

void loadTexts(const std::string& locale)
{
    Texts& t = texts();
    t.byKey.clear();
    // Set before the read, so a language whose file fails still counts as loaded; otherwise every
    // lookup in it would try the file again.
    t.locale = locale;
    try {
        auto doc = Helper::getXml(Utils::textsFilePath(locale));
        // A repeated id keeps its last value.
        for (pugi::xml_node node : doc->document_element().children("string"))
            t.byKey[node.attribute("id").value()] = node.attribute("value").value();
    } catch (const std::exception& e) {
        // Without texts every key shows as itself; the game goes on.
        if (t.reportedBroken.insert(locale).second)
            Helper::logError("Utils.getLocalizedString", e, true);
    }
}

}

std::string Utils::getLocalizedString(const std::string& key, const std::string& locale)
{
    const std::string wanted = locale.empty() ? currentLocale() : locale;
    // No language is set before the first load, so the first lookup reads a file. Alternating
    // between two languages rereads a file at each switch.
    if (!texts().locale || *texts().locale != wanted)
        loadTexts(wanted);
    auto it = texts().byKey.find(key);
    return it == texts().byKey.end() ? key : it->second;
}

std::string Utils::subtituteLocalized(const std::string& key, const std::vector<std::string>& args)
{
    return substitute(getLocalizedString(key), args);
}

std::string Utils::substitute(const std::string& text, const std::vector<std::string>& args)
{
    // One pass: an argument's own text is never searched for placeholders.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // At most seven digits are read, which keeps index from overflowing. For "{12}" the
            // loop leaves index at 12 and j on the closing brace.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 8)
                index = index * 10 + static_cast<std::size_t>(text[j++] - '0');
            // Needs at least one digit, a closing brace and a matching argument. Otherwise just
            // the brace is copied and the scan goes on behind it, so "{{0}" with "a" gives "{a".
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

std::string Utils::argumentText(double value)
{
    return persistent::numberText(value);
}

std::string Utils::currentLocale()
{
    if (Game::userSettings && !Game::userSettings->locale.empty())
        return Game::userSettings->locale;
    return "en-US";
}

std::string Utils::textsFilePath(const std::string& locale)
{
    std::string folder = locale;
    for (char& c : folder) {
        if (c == '-')
            c = '_';
    }
    return "assets/strings/" + folder + "/names.xml";
}

std::unique_ptr<pugi::xml_document> Utils::getMonsterXml(const std::string& species)
{
    return Helper::getXml("assets/monsters/" + species + ".xml");
}

std::vector<std::string> Utils::getMonsterSpecies()
{
    std::vector<std::string> species;
    for (const std::string& name : engine::io::listFolder(engine::io::Folders::instance().inApplication("assets/monsters"))) {
        // Finds the first ".xml", which must also end the name: "beetle.xml" gives "beetle", while
        // "a.xml.xml" and a bare ".xml" are skipped.
        auto at = name.find(".xml");
        if (at != std::string::npos && at + 4 == name.size() && at > 0)
            species.push_back(name.substr(0, at));
    }
    return species;
}

void Utils::reset()
{
    // Also clears the record of logged failures, so a broken file can be logged again.
    texts() = Texts{};
}
