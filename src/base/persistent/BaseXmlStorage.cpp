/*
 * Moves an object's fields between its field table and an XML file. Loading reads and parses the
 * whole file before applyElements touches a field, so a failure up to that point changes nothing.
 * Saving walks the same sorted table, so the two directions meet on the field names. Load failures
 * are logged and returned as a result, while an error in saving reaches the caller.
 */
#include "base/persistent/BaseXmlStorage.h"

#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"

BaseXmlStorage::BaseXmlStorage(const std::string& fileName)
    : _fileName(fileName), _filePath(engine::io::Folders::instance().inStorage(fileName))
{
}

void BaseXmlStorage::load()
{
    loadFile();
}

bool BaseXmlStorage::loadFile()
{
    // Missing and Damaged both come out as false; a caller that must tell them apart uses
    // loadFileReporting.
    return loadFileReporting(nullptr, true) == LoadResult::Read;
}

BaseXmlStorage::LoadResult BaseXmlStorage::loadFileReporting(std::string* bytes, bool keepDamaged)
{
    if (!engine::io::fileExists(_filePath)) {
        std::error_code ec;
        // Something other than a plain file, such as a folder, holds the name. It counts as
        // damaged, but no bytes are read or kept aside.
        if (std::filesystem::exists(_filePath, ec)) {
            Helper::logErrorMethod(this, "load", engine::Error("not a file: " + _fileName), true);
            return LoadResult::Damaged;
        }
        return LoadResult::Missing;
    }
    std::unique_ptr<pugi::xml_document> doc;
    // Declared outside the try so the handler can pass on what was read; it is still empty when
    // the read itself failed.
    std::optional<std::string> text;
    try {
        text = engine::io::readFile(_filePath, maxFileBytes);
        // Copied before parsing, so the caller has the bytes even when the XML turns out to be
        // broken.
        if (bytes)
            *bytes = *text;
        doc = engine::io::parseXml(*text, _fileName);
    } catch (const std::exception& e) {
        // The fields keep their values. The file stays as it is until the next save
        // replaces it, so its bytes are kept aside first.
        const std::string kept = keepDamaged ? "; " + engine::io::keepDamagedFile(_filePath, text) : "";
        Helper::logErrorMethod(this, "load", engine::Error(e.what() + kept), true);
        return LoadResult::Damaged;
    }
    applyElements(doc->document_element());
    return LoadResult::Read;
}

void BaseXmlStorage::applyElements(const pugi::xml_node& root)
{
    for (const persistent::Field& field : fields().sorted()) {
        // An absent element gives a null node with empty text, so in a file that parsed, a missing
        // field is reset (false, 0 or empty text) and does not keep its value.
        pugi::xml_node element = root.child(field.name().c_str());
        const std::string text = element.text().get();
        switch (field.kind()) {
        case persistent::FieldKind::Persistent:
            if (auto* value = field.persistent(*this))
                value->loadFromXml(element);
            break;
        case persistent::FieldKind::Boolean:
            // Only the exact text "true" counts: "1" or "True" gives false, unlike
            // Field::setFromText.
            field.setBoolean(*this, text == "true");
            break;
        case persistent::FieldKind::Number:
        case persistent::FieldKind::Int:
        case persistent::FieldKind::Uint: {
            // Missing or empty gives 0; text that is no number leaves the default.
            double value = 0;
            if (text.empty() || persistent::parseNumber(text, value))
                field.setNumber(*this, value);
            break;
        }
        case persistent::FieldKind::String:
            field.setString(*this, text);
            break;
        }
    }
}

void BaseXmlStorage::save()
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(rootName);
    for (const persistent::Field& field : fields().sorted()) {
        pugi::xml_node element = root.append_child(field.name().c_str());
        if (field.kind() == persistent::FieldKind::Persistent) {
            if (const auto* value = field.persistent(static_cast<const persistent::Reflectable&>(*this)))
                value->saveToXml(element);
        } else {
            element.text().set(field.text(*this).c_str());
        }
    }
    // The document is complete in memory by now, so an error while gathering the fields leaves the
    // old file as it was.
    engine::io::writeFileAtomic(_filePath, engine::io::xmlToString(root));
}
