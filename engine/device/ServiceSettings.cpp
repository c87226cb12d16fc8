/*
 * Reads name and value pairs from an XML file into a map, and looks names up in the environment
 * before that map.
 */
#include "engine/device/ServiceSettings.h"

#include <pugixml.hpp>

#include <cctype>
#include <cstdlib>

namespace engine::device {

ServiceSettings::ServiceSettings(const std::filesystem::path& file)
{
    pugi::xml_document doc;
    // Plain parse: no DOCTYPE processing, no entities beyond the five of XML.
    if (!doc.load_file(file.c_str(), pugi::parse_default & ~pugi::parse_doctype))
        return;
    // Without a <services> element pugixml gives an empty node and the loop does nothing. A name
    // given twice keeps its last value.
    for (auto setting : doc.child("services").children("setting")) {
        std::string name = setting.attribute("name").as_string();
        if (!name.empty())
            _values[name] = setting.attribute("value").as_string();
    }
}

std::string ServiceSettings::environmentName(const std::string& name)
{
    std::string env = "ZARKWELL_";
    for (char c : name)
        env += char(std::toupper(static_cast<unsigned char>(c)));
    return env;
}

std::string ServiceSettings::get(const std::string& name, const std::string& fallback) const
{
    // A variable that is set but empty still wins: the answer is then empty, not the fallback.
    if (const char* env = std::getenv(environmentName(name).c_str()))
        return env;
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

}
