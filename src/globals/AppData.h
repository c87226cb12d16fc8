#pragma once
#include "base/persistent/BaseXmlStorage.h"

#include <string>

// The installation's identity in "appData.xml": the install GUID, made on the first
// start and kept. It keys the save game when the device gives no identifier, so a
// file without a usable GUID (missing, unreadable, empty or malformed) gets a new one,
// written at once.
class AppData : public BaseXmlStorage {
public:
    AppData();

    std::string guid;

    void load() override;

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};
