#pragma once
#include "base/persistent/BaseXmlStorage.h"

#include <filesystem>
#include <string>

// The installation's identity in "appData.xml": the install GUID, made on the first
// start and kept. It keys the save game when the device gives no identifier, so
// losing it loses the save: a second copy is kept beside the save ("save/appData.copy.xml",
// written whenever "appData.xml" is). When "appData.xml" is missing or damaged, the
// GUID comes back from the copy, else from whatever of the damaged file still reads
// as a GUID; only when neither has one is a new GUID made. A damaged file is kept
// aside as "appData.xml.<time>.bad" before it is replaced. A file that cannot be
// written is reported and the game goes on with the identity it has.
class AppData : public BaseXmlStorage {
public:
    static inline const std::string copyFileName = "save/appData.copy.xml";

    AppData();

    std::string guid;

    void load() override;
    // Writes "appData.xml" and its copy; a file that cannot be written throws engine::Error.
    void save() override;

    // The first well-formed GUID text inside `bytes`, or empty.
    static std::string salvageGuid(const std::string& bytes);

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }

private:
    // The copy's GUID when it is there and well formed, else empty.
    std::string readCopy() const;
    void writeCopy() const;
    std::filesystem::path _copyPath;
};
