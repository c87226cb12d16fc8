#include "globals/AppData.h"

#include "common/GUID.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/StorageHealth.h"

AppData::AppData() : BaseXmlStorage("appData.xml"), _copyPath(engine::io::Folders::instance().inStorage(copyFileName))
{
}

const persistent::FieldTable& AppData::fieldTable()
{
    static const persistent::FieldTable table{
        {"guid", &AppData::guid},
    };
    return table;
}

std::string AppData::salvageGuid(const std::string& bytes)
{
    for (std::size_t at = 0; at + 36 <= bytes.size(); ++at) {
        if (GUID::isWellFormed(bytes.substr(at, 36)))
            return bytes.substr(at, 36);
    }
    return {};
}

std::string AppData::readCopy() const
{
    if (!engine::io::fileExists(_copyPath))
        return {};
    try {
        auto document = engine::io::parseXml(engine::io::readFile(_copyPath, maxFileBytes), _copyPath.string());
        std::string copied = document->document_element().child("guid").text().get();
        if (GUID::isWellFormed(copied))
            return copied;
        Helper::logErrorMethod(this, "load", engine::Error("no usable guid in " + _copyPath.string()), true);
    } catch (const std::exception& e) {
        Helper::logErrorMethod(this, "load", e, true);
    }
    return {};
}

void AppData::load()
{
    std::string bytes;
    const LoadResult result = loadFileReporting(&bytes, false);
    if (result == LoadResult::Read && GUID::isWellFormed(guid)) {
        // A file of an earlier build has no copy yet; a lost copy is made again.
        if (readCopy() != guid) {
            try {
                writeCopy();
            } catch (const std::exception& e) {
                StorageHealth::noteWriteFailure("AppData.save", e);
            }
        }
        return;
    }
    // A damaged file is kept aside first: it may hold what nothing else does.
    std::string kept;
    std::error_code sizeError;
    const bool unread = result == LoadResult::Damaged && bytes.empty() && engine::io::fileExists(filePath())
        && std::filesystem::file_size(filePath(), sizeError) > 0 && !sizeError;
    if (result != LoadResult::Missing && (!bytes.empty() || unread)) {
        try {
            // A file too large to read is moved aside whole rather than copied.
            const auto aside = unread ? engine::io::moveDamagedAside(filePath()) : engine::io::keepDamagedCopy(filePath(), bytes);
            kept = ", kept as " + aside.filename().string();
        } catch (const std::exception& e) {
            Helper::logErrorMethod(this, "load", e, true);
        }
    }
    if (result == LoadResult::Read)
        Helper::logErrorMethod(this, "load", engine::Error("no usable guid in " + filePath().string() + kept), true);
    // The identity keys the save: it is taken back from wherever it survived.
    std::string found = readCopy();
    if (found.empty())
        found = salvageGuid(bytes);
    guid = found.empty() ? GUID::create() : found;
    try {
        save();
    } catch (const std::exception& e) {
        // The game is played with this identity all the same; only keeping it fails.
        StorageHealth::noteWriteFailure("AppData.save", e);
    }
}

void AppData::save()
{
    BaseXmlStorage::save();
    writeCopy();
}

void AppData::writeCopy() const
{
    pugi::xml_document document;
    document.append_child(rootName).append_child("guid").text().set(guid.c_str());
    engine::io::writeFileAtomic(_copyPath, engine::io::xmlToString(document.document_element()));
}
