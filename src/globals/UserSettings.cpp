#include "globals/UserSettings.h"

#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/SystemInfo.h"

#include <algorithm>
#include <cmath>

std::function<std::vector<std::string>()> UserSettings::preferredLanguages = engine::io::preferredLanguages;

UserSettings::UserSettings() : BaseXmlStorage("userSettings.xml"), locale(languageRule())
{
}

const persistent::FieldTable& UserSettings::fieldTable()
{
    // Holds member pointers rather than addresses, so one table serves every instance.
    static const persistent::FieldTable table{
        {"isTipsEnabled", &UserSettings::isTipsEnabled},
        {"isSoundEnabled", &UserSettings::isSoundEnabled},
        {"isMusicEnabled", &UserSettings::isMusicEnabled},
        {"soundVolume", &UserSettings::soundVolume},
        {"musicVolume", &UserSettings::musicVolume},
        {"locale", &UserSettings::locale},
    };
    return table;
}

void UserSettings::load()
{
    BaseXmlStorage::load();
    // The sound players turn a volume into a device level: a file may hold any number
    // (even "NaN" or "Infinity"), only 0 to 1 may come out.
    for (double* volume : {&soundVolume, &musicVolume})
        *volume = std::isnan(*volume) ? 1 : std::clamp(*volume, 0.0, 1.0);
    if (locale.empty()) {
        locale = languageRule();
    } else if (locale != "en-US" && locale != "ru-RU") {
        // Every text would show as its bare key.
        Helper::logErrorMethod(this, "load", engine::Error("unknown language \"" + locale + "\"; English is used"), true);
        locale = "en-US";
    }
}

std::string UserSettings::languageRule()
{
    std::vector<std::string> languages = preferredLanguages ? preferredLanguages() : std::vector<std::string>{};
    // Only the first language counts: "de-DE" followed by "ru-RU" gives "en-US".
    if (!languages.empty() && (languages.front() == "en-US" || languages.front() == "ru-RU"))
        return languages.front();
    return "en-US";
}
