#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace engine::io {

// XML reading for every file of the game. Document type declarations are skipped,
// never interpreted, and only the five predefined entities and character references
// are expanded: a file cannot pull in other files or grow itself.

// Parses `text`; broken XML throws engine::Error naming `sourceName` and the place.
std::unique_ptr<pugi::xml_document> parseXml(const std::string& text, const std::string& sourceName);
// Reads and parses a file; a missing file or broken XML throws engine::Error naming it.
std::unique_ptr<pugi::xml_document> readXmlFile(const std::filesystem::path& path);

// The text of a node as indented XML (tab-free, four blanks), without declaration
// unless asked for.
std::string xmlToString(const pugi::xml_node& node, bool withDeclaration = false);

}
