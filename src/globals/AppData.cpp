#include "globals/AppData.h"

#include "common/GUID.h"
#include "common/Helper.h"
#include "engine/core/Error.h"

AppData::AppData() : BaseXmlStorage("appData.xml")
{
}

const persistent::FieldTable& AppData::fieldTable()
{
    static const persistent::FieldTable table{
        {"guid", &AppData::guid},
    };
    return table;
}

void AppData::load()
{
    const bool read = loadFile();
    if (read && GUID::isWellFormed(guid))
        return;
    if (read)
        Helper::logErrorMethod(this, "load", engine::Error("no usable guid in " + filePath().string()), true);
    guid = GUID::create();
    save();
}
