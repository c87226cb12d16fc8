#pragma once
#include <map>
#include <string>
#include <vector>

namespace art {

// One picture of an atlas: its region name, its SVG source and the words or colours
// put into the source's {{KEY}} placeholders (how one source gives "_eng" and "_rus"
// pictures, or one item template every material).
struct ManifestEntry {
    std::string name;
    std::string source;
    std::map<std::string, std::string> values;
    int line = 0;
};

// Reads a manifest: one entry a line, "NAME SOURCE [KEY=VALUE]...", values may be
// quoted; "#" at the start of a word starts a comment; "@set KEY=VALUE" gives defaults to the lines below;
// "@include FILE" reads another manifest. Sources are relative to the manifest's folder.
// Throws std::runtime_error naming the file and line of a bad entry.
std::vector<ManifestEntry> readManifest(const std::string& path);

// Splits a line into words; double quotes group words, a backslash escapes a quote.
std::vector<std::string> splitWords(const std::string& line);

// Puts the values into the text's {{KEY}} placeholders; an unknown key is an error.
std::string substitute(const std::string& text, const std::map<std::string, std::string>& values,
                       const std::string& where);

}
