// A settings file may be edited or damaged by hand: whatever number it holds for a
// volume, the settings hand the sound players a level from 0 to 1.
#include "globals/UserSettings.h"
#include "src/RegistryFixture.h"

#include <gtest/gtest.h>

class UserSettingsVolume : public RegistryFixture {};

TEST_F(UserSettingsVolume, VolumesOutsideZeroToOneAreBroughtIntoIt)
{
    struct Case {
        const char* text;
        double volume;
    };
    for (const Case& c : {Case{"0.35", 0.35}, Case{"5.35", 1}, Case{"-2", 0}, Case{"1e400", 1}, Case{"Infinity", 1},
             Case{"-Infinity", 0}, Case{"NaN", 1}, Case{"nan", 1}}) {
        writeStorage("userSettings.xml", std::string("<userSettings><soundVolume>") + c.text +
            "</soundVolume><musicVolume>" + c.text + "</musicVolume></userSettings>");
        UserSettings s;
        s.load();
        EXPECT_EQ(s.soundVolume, c.volume) << c.text;
        EXPECT_EQ(s.musicVolume, c.volume) << c.text;
    }
}
