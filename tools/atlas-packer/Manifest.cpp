/*
 * Turns manifest files into one flat list of entries and fills placeholders in text. readManifest
 * starts readInto, which cuts each line with splitWords and calls itself for an included file, so
 * entries gather in reading order. The current defaults are copied into each entry as it is made.
 * substitute stands apart from the reading and takes a map of the kind an entry carries. Bad input
 * ends the work with std::runtime_error.
 */
#include "Manifest.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace art {

// inWord is kept apart from word, so a pair of quotes with nothing between them still yields an
// empty word. Quotes may open in mid-word: k="a b" becomes the one word k=a b.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Must come before the plain quote test, or the escaped quote would toggle quoting. A
        // backslash before any other character is kept as it is.
        if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            ++i;
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && !inWord && c == '#') {
            break; // a comment: "#" at the start of a word (colours like #00ff00 follow "=")
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw std::runtime_error("unclosed quote");
    if (inWord)
        words.push_back(word);
    return words;
}

// defaults is passed by value: an included file starts with the defaults set so far, but its own
// @set lines do not reach back into the file that included it.
static void readInto(const std::filesystem::path& path, std::map<std::string, std::string> defaults,
                     std::vector<ManifestEntry>& entries, int depth)
{
    // The top file has depth 0, so eight nested includes pass and the ninth throws. This also
    // stops a file that includes itself.
    if (depth > 8)
        throw std::runtime_error(path.string() + ": includes nest too deep");
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot read");
    const auto folder = path.parent_path();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path.string() + ":" + std::to_string(number);
        std::vector<std::string> words;
        try {
            words = splitWords(line);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
        if (words.empty())
            continue;
        auto parseValues = [&](std::size_t from, std::map<std::string, std::string>& into) {
            for (std::size_t i = from; i < words.size(); ++i) {
                auto eq = words[i].find('=');
                // The first "=" divides the word, so k=a=b gives k the value a=b. An empty value
                // is accepted, an empty key is not.
                if (eq == std::string::npos || eq == 0)
                    throw std::runtime_error(where + ": expected KEY=VALUE, got '" + words[i] + "'");
                into[words[i].substr(0, eq)] = words[i].substr(eq + 1);
            }
        };
        if (words[0] == "@set") {
            parseValues(1, defaults);
        } else if (words[0] == "@include") {
            if (words.size() != 2)
                throw std::runtime_error(where + ": @include takes one file");
            readInto(folder / words[1], defaults, entries, depth + 1);
        } else {
            if (words.size() < 2)
                throw std::runtime_error(where + ": expected NAME SOURCE");
            ManifestEntry entry{words[0], (folder / words[1]).lexically_normal().string(), defaults, number};
            // The line's own values go in after the defaults and replace those with the same key.
            parseValues(2, entry.values);
            entries.push_back(std::move(entry));
        }
    }
}

std::vector<ManifestEntry> readManifest(const std::string& path)
{
    std::vector<ManifestEntry> entries;
    readInto(path, {}, entries, 0);
    // Names must be unique across the included files too, because they share one list.
    std::map<std::string, int> seen;
    for (const auto& e : entries)
        if (!seen.emplace(e.name, e.line).second)
            throw std::runtime_error(path + ": region '" + e.name + "' listed twice");
    return entries;
}

std::string substitute(const std::string& text, const std::map<std::string, std::string>& values,
                       const std::string& where)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        auto open = text.find("{{", pos);
        if (open == std::string::npos) {
            out.append(text, pos);
            return out;
        }
        auto close = text.find("}}", open + 2);
        if (close == std::string::npos)
            throw std::runtime_error(where + ": unclosed {{ placeholder");
        out.append(text, pos, open - pos);
        std::string key = text.substr(open + 2, close - open - 2);
        auto it = values.find(key);
        if (it == values.end())
            throw std::runtime_error(where + ": no value for {{" + key + "}}");
        // Values are escaped as XML text, so R&D goes in as R&amp;D. The search resumes after the
        // placeholder in the source text, so braces inside a value are never expanded again.
        for (char c : it->second) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
            }
        }
        pos = close + 2;
    }
}

}
