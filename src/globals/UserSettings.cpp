#include "globals/UserSettings.h"

#include "engine/io/SystemInfo.h"

std::function<std::vector<std::string>()> UserSettings::preferredLanguages = engine::io::preferredLanguages;

UserSettings::UserSettings() : BaseXmlStorage("userSettings.xml"), locale(languageRule())
{
}

const persistent::FieldTable& UserSettings::fieldTable()
{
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
    if (locale.empty())
        locale = languageRule();
}

std::string UserSettings::languageRule()
{
    std::vector<std::string> languages = preferredLanguages ? preferredLanguages() : std::vector<std::string>{};
    if (!languages.empty() && (languages.front() == "en-US" || languages.front() == "ru-RU"))
        return languages.front();
    return "en-US";
}
