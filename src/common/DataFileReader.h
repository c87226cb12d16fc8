#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

// One data file of the application folder being read (item parts, consumables,
// monster species and prefixes): every bad row is gathered with its place, so a damaged
// file is reported whole, with the file's name, in one engine::Error from `finish`.
//
//     DataFileReader file("assets/items/vessels.xml", "vessels");
//     file.forEachRow("vessel", [&](const pugi::xml_node& row) { ... throw on a fault ... });
//     file.finish();
class DataFileReader {
public:
    // Reads and parses the file; a missing file, broken XML or another root element
    // (when `rootName` is given) is an engine::Error at once, naming the file.
    DataFileReader(std::string path, const std::string& rootName);

    const pugi::xml_node& root() const { return _root; }

    // Calls `read` for every child element of `parent` (the root when none is given),
    // in order; an element of another name, or an error thrown by `read`, is a problem
    // of that row. No rows at all is a problem too.
    template <class Read>
    void forEachRow(const std::string& rowName, Read read) { forEachRow(_root, rowName, read); }
    template <class Read>
    void forEachRow(const pugi::xml_node& parent, const std::string& rowName, Read read);

    // Runs one check of the file as a whole; an error it throws is a problem.
    template <class Check>
    void check(Check check);
    void addProblem(const std::string& problem) { _problems.push_back(problem); }

    // Throws every problem gathered, after the file's name; nothing when there is none.
    void finish() const;

private:
    std::string _path;
    std::unique_ptr<pugi::xml_document> _document;
    pugi::xml_node _root;
    std::vector<std::string> _problems;
};

template <class Read>
void DataFileReader::forEachRow(const pugi::xml_node& parent, const std::string& rowName, Read read)
{
    std::size_t index = 0;
    for (const pugi::xml_node& row : parent.children()) {
        if (row.type() != pugi::node_element)
            continue;
        ++index;
        auto where = [&] { return "row " + std::to_string(index) + " <" + row.name() + ">: "; };
        if (rowName != row.name()) {
            _problems.push_back(where() + "expected <" + rowName + ">");
            continue;
        }
        try {
            read(row);
        } catch (const std::exception& error) {
            _problems.push_back(where() + error.what());
        }
    }
    if (index == 0)
        _problems.push_back("no <" + rowName + "> rows");
}

template <class Check>
void DataFileReader::check(Check check)
{
    try {
        check();
    } catch (const std::exception& error) {
        _problems.push_back(error.what());
    }
}
