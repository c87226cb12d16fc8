// The shipped text tables as an editor would check them: both languages hold the same
// keys once each with the same placeholders, and the Russian dash never starts a line.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

struct Table {
    std::map<std::string, std::string> values;
    std::set<std::string> twice;
};

Table read(const char* language)
{
    const auto file = std::filesystem::path(ZW_SOURCE_DIR) / "assets/strings" / language / "names.xml";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    Table table;
    for (pugi::xml_node s : doc.document_element().children("string"))
        if (!table.values.emplace(s.attribute("id").value(), s.attribute("value").value()).second)
            table.twice.insert(s.attribute("id").value());
    return table;
}

std::set<std::string> placeholders(const std::string& text)
{
    static const std::regex pattern(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

}

TEST(TextTables, BothLanguagesHoldTheSameKeysOnceWithTheSamePlaceholders)
{
    const Table en = read("en_US"), ru = read("ru_RU");
    EXPECT_TRUE(en.twice.empty()) << *en.twice.begin();
    EXPECT_TRUE(ru.twice.empty()) << *ru.twice.begin();
    for (const auto& [id, english] : en.values) {
        auto it = ru.values.find(id);
        if (it == ru.values.end()) {
            ADD_FAILURE() << id << " has no Russian text";
            continue;
        }
        EXPECT_EQ(placeholders(english), placeholders(it->second)) << id;
    }
    for (const auto& [id, russian] : ru.values)
        EXPECT_TRUE(en.values.count(id)) << id << " has no English text";
}

TEST(TextTables, RussianDashesAreBoundToTheWordBefore)
{
    // « — » with a plain blank lets a wrapped line begin with the dash.
    for (const auto& [id, russian] : read("ru_RU").values) {
        EXPECT_EQ(russian.find(" \u2014"), std::string::npos) << id << ": " << russian;
        EXPECT_EQ(russian.find(" - "), std::string::npos) << id << ": a hyphen in place of a dash";
    }
}
