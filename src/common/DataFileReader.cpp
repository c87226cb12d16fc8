/*
 * Opens one data file and checks its root element in the constructor, then lets finish turn the
 * row problems gathered in between into a single error.
 */
#include "common/DataFileReader.h"

#include "common/Helper.h"
#include "engine/core/Error.h"

DataFileReader::DataFileReader(std::string path, const std::string& rootName) : _path(std::move(path))
{
    try {
        _document = Helper::getXml(_path);
    } catch (const std::exception& error) {
        // Rethrown with the path in front, so a parse error also tells which file it concerns.
        throw engine::Error(_path + ": " + error.what());
    }
    _root = _document->document_element();
    if (!_root)
        throw engine::Error(_path + ": no root element");
    if (!rootName.empty() && std::string(_root.name()) != rootName)
        throw engine::Error(_path + ": the root element is <" + std::string(_root.name()) + ">, not <" + rootName
            + ">");
}

void DataFileReader::finish() const
{
    if (_problems.empty())
        return;
    std::string message = _path + ": ";
    // Two problems read "path: first; second".
    for (std::size_t i = 0; i < _problems.size(); ++i)
        message += (i ? "; " : "") + _problems[i];
    throw engine::Error(message);
}
