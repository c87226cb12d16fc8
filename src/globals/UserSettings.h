#pragma once
#include "base/persistent/BaseXmlStorage.h"

#include <functional>
#include <string>
#include <vector>

// The player's settings in "userSettings.xml": sound and music switches and volumes,
// the tips switch and the language. Saved by the settings popup.
class UserSettings : public BaseXmlStorage {
public:
    UserSettings();

    bool isTipsEnabled = false;
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    double soundVolume = 1;  // 0 to 1 in hundredths
    double musicVolume = 1;
    std::string locale;      // "en-US" or "ru-RU"

    // The base load, then the language rule for an empty locale; a language the game
    // has no texts for is logged and replaced by English.
    void load() override;

    // The device's first preferred language when it is exactly "en-US" or "ru-RU", else "en-US".
    static std::string languageRule();
    // Where languageRule() reads the device's languages; tests replace it.
    static std::function<std::vector<std::string>()> preferredLanguages;

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};
