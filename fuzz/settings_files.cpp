// Reads arbitrary bytes as the settings file and as the installation file, then saves
// and reads them back: a broken file counts as absent (or gets a new identity), any file
// read must be written again so that it reads back the same, with volumes the sound
// players can use, never a crash.
#include "FuzzSupport.h"

#include "Game.h"
#include "base/persistent/FieldTable.h"
#include "common/TcpLogger.h"
#include "globals/AppData.h"
#include "globals/UserSettings.h"

#include <cstdlib>
#include <exception>

namespace {

const std::filesystem::path& storage()
{
    static const std::filesystem::path dir = [] {
        auto d = fuzz::scratchFolder("settings");
        Game::reset(ZW_APP_DIR, d);
        TcpLogger::setCapture([](const std::string&) {});
        UserSettings::preferredLanguages = [] { return std::vector<std::string>{"ru-RU"}; };
        return d;
    }();
    return dir;
}

std::string fieldTexts(const persistent::Reflectable& object, const persistent::FieldTable& table)
{
    std::string out;
    for (const persistent::Field& field : table.sorted())
        out += field.name() + "=" + field.text(object) + "\n";
    return out;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(storage() / "userSettings.xml", bytes);
    fuzz::writeFile(storage() / "appData.xml", bytes);
    try {
        UserSettings settings;
        settings.load();
        // The sound players turn volumes into device levels: only 0 to 1 may come out.
        for (double volume : {settings.soundVolume, settings.musicVolume}) {
            if (!(volume >= 0 && volume <= 1))
                std::abort();
        }
        settings.save();
        UserSettings again;
        again.load();
        if (fieldTexts(settings, UserSettings::fieldTable()) != fieldTexts(again, UserSettings::fieldTable()))
            std::abort();  // saved settings read back differently
    } catch (const std::exception&) {
    }
    try {
        AppData app;
        app.load();
        AppData again;
        again.load();
        if (app.guid != again.guid)
            std::abort();  // the identity changed between two starts
    } catch (const std::exception&) {
    }
    return 0;
}
