// zarkwell-dev texts check: the editor's look at the two text tables side by side.
// It lists what breaks a language (a key only one table has, a key written twice, a
// placeholder that only one language fills) and, as a report, the keys whose Russian
// runs more than 1.5 times the length of the English: the texts most likely to
// outgrow their boxes. The town's speech files are compared list by list.
#include "DevCommand.h"
#include "engine/core/Utf8.h"

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Table {
    std::map<std::string, std::string> values;
    std::vector<std::string> order;       // first appearance
    std::vector<std::string> duplicates;  // ids written more than once
    bool read = false;
};

Table readTable(const fs::path& file)
{
    Table table;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return table;
    table.read = true;
    for (pugi::xml_node s : doc.document_element().children("string")) {
        const std::string id = s.attribute("id").value();
        if (table.values.count(id))
            table.duplicates.push_back(id);
        else
            table.order.push_back(id);
        table.values[id] = s.attribute("value").value();
    }
    return table;
}

// The placeholders a text fills, {0} and {1} once each however often they appear.
std::set<std::string> placeholders(const std::string& text)
{
    static const std::regex pattern(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

std::string joined(const std::set<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : " ") + item;
    return out.empty() ? "none" : out;
}

// Letters as the player sees them: colour tags left out, a multi-byte character one.
std::size_t shownLength(const std::string& text)
{
    static const std::regex tags(R"(</?color[^>]*>)");
    const std::string plain = std::regex_replace(text, tags, "");
    return engine::utf8::length(plain);
}

// The speech lists of one town speech file: "hero", "hooded man", "hooded man: reaper" ...
std::map<std::string, std::vector<std::string>> readSpeeches(const fs::path& file)
{
    std::map<std::string, std::vector<std::string>> lists;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str()))
        return lists;
    for (pugi::xml_node p : doc.document_element().child("heroPhrases").children("heroPhrase"))
        lists["hero"].push_back(p.text().get());
    for (pugi::xml_node p : doc.document_element().child("hmPhrases").children("hmPhrase")) {
        const std::string skin = p.attribute("skin").value();
        lists[skin.empty() ? "hooded man" : "hooded man: " + skin].push_back(p.text().get());
    }
    return lists;
}

// Every phrase opens with a dash and a blank: "– " in English, "— " in Russian.
bool opensWithDash(const std::string& phrase)
{
    for (const char* dash : {"\u2013", "\u2014"})
        if (phrase.rfind(dash, 0) == 0) {
            const std::string rest = phrase.substr(std::string(dash).size());
            return rest.rfind(" ", 0) == 0 || rest.rfind("\u00A0", 0) == 0;
        }
    return false;
}

int check(const std::vector<std::string>& words)
{
    dev::DevArgs args(words);
    const fs::path dir = args.get("--strings-dir", ZW_SOURCE_DIR "/assets/strings");
    const double ratio = args.getDouble("--ratio", 1.5);
    const bool reportOnly = args.has("--report-only");

    const Table en = readTable(dir / "en_US/names.xml");
    const Table ru = readTable(dir / "ru_RU/names.xml");
    std::size_t problems = 0;
    for (const auto& [name, table] : {std::pair{"en_US", &en}, std::pair{"ru_RU", &ru}}) {
        if (!table->read) {
            std::printf("unreadable: %s\n", (dir / name / "names.xml").c_str());
            ++problems;
        }
        for (const auto& id : table->duplicates) {
            std::printf("written twice in %s: %s\n", name, id.c_str());
            ++problems;
        }
    }
    std::size_t missing = 0, differ = 0, longer = 0;
    for (const auto& id : en.order)
        if (!ru.values.count(id)) {
            std::printf("missing in ru_RU: %s\n", id.c_str());
            ++missing;
        }
    for (const auto& id : ru.order)
        if (!en.values.count(id)) {
            std::printf("missing in en_US: %s\n", id.c_str());
            ++missing;
        }
    for (const auto& id : en.order) {
        auto it = ru.values.find(id);
        if (it == ru.values.end())
            continue;
        const std::string& english = en.values.at(id);
        const auto a = placeholders(english), b = placeholders(it->second);
        if (a != b) {
            std::printf("placeholders differ: %s  en_US: %s  ru_RU: %s\n", id.c_str(), joined(a).c_str(), joined(b).c_str());
            ++differ;
        }
        const std::size_t enLength = shownLength(english), ruLength = shownLength(it->second);
        if (enLength > 0 && double(ruLength) > ratio * double(enLength)) {
            std::printf("long: %-40s %.2f (%zu / %zu)  %s\n", id.c_str(), double(ruLength) / double(enLength), ruLength,
                enLength, it->second.c_str());
            ++longer;
        }
    }

    const auto enSpeech = readSpeeches(dir / "en_US/townSpeeches.xml");
    const auto ruSpeech = readSpeeches(dir / "ru_RU/townSpeeches.xml");
    std::set<std::string> lists;
    for (const auto* speech : {&enSpeech, &ruSpeech})
        for (const auto& [list, phrases] : *speech)
            lists.insert(list);
    for (const auto& list : lists) {
        const auto a = enSpeech.count(list) ? enSpeech.at(list).size() : 0;
        const auto b = ruSpeech.count(list) ? ruSpeech.at(list).size() : 0;
        if (a != b) {
            std::printf("speech list \"%s\": %zu phrase(s) in en_US, %zu in ru_RU\n", list.c_str(), a, b);
            ++problems;
        }
        for (const auto& [name, speech] : {std::pair{"en_US", &enSpeech}, std::pair{"ru_RU", &ruSpeech}})
            for (const auto& phrase : speech->count(list) ? speech->at(list) : std::vector<std::string>{})
                if (!opensWithDash(phrase)) {
                    std::printf("speech without its opening dash in %s: %s\n", name, phrase.c_str());
                    ++problems;
                }
    }

    std::printf("%zu key(s) in en_US, %zu in ru_RU; %zu missing, %zu whose placeholders differ, %zu whose Russian is "
                "over %.2g times the English; %zu other problem(s)\n",
        en.values.size(), ru.values.size(), missing, differ, longer, ratio, problems);
    return (missing + differ + problems) > 0 && !reportOnly ? 1 : 0;
}

const dev::DevCommandRegistration registration({"texts",
    "texts check [--strings-dir DIR] [--ratio 1.5] [--report-only]   compare the English and Russian texts",
    [](const std::vector<std::string>& args) {
        if (args.empty() || args[0] != "check") {
            std::fprintf(stderr, "usage: zarkwell-dev texts check [--strings-dir DIR] [--ratio 1.5] [--report-only]\n");
            return 2;
        }
        return check(std::vector<std::string>(args.begin() + 1, args.end()));
    }});

}
