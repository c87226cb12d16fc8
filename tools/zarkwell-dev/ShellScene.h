#pragma once
#include "SceneRegistry.h"

#include <string>

namespace dev {

// Sets up what a shell scene needs without the start-up: a fresh registry over a
// temporary storage folder (named after the scene, so the player's files are never
// touched) in the given locale, the assets over the build's application folder, the
// one world clock, and the screen and popup managers on the scene's stage. A storage
// folder given instead is used as it is, kept between runs.
void startShellScene(SceneContext& scene, const std::string& storageName, const std::string& locale,
    const std::string& storageFolder = "");

}
