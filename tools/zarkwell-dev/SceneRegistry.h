#pragma once
// The kinds of scene that `zarkwell-dev scene KIND` can show. A file adds its own kind
// with a static dev::SceneKindRegistration, the way commands register themselves:
//
//   static dev::SceneKindRegistration armature({"armature", "one armature by --name",
//       [](dev::SceneContext& scene) { scene.app.stage()->addChild(...); }});
//
// The scene runs on a headless app (960 x 640 output, the 480 x 320 stage) unless
// --window is given; after `build` it runs --frames frames (default 30) of 1/30 s
// on the one clock, then takes the --screenshot and prints the tree with --dump.
#include "DevCommand.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"

#include <functional>
#include <map>
#include <string>

namespace dev {

struct SceneContext {
    engine::app::App& app;
    engine::assets::AssetManager& assets;
    const DevArgs& args;
    std::string appDir;     // the build's application folder
    std::string sourceDir;  // the repository
};

struct SceneKind {
    std::string name;
    std::string usage;
    // Builds the scene on the stage; it may queue assets and load them (the frames
    // that follow complete the load). Returns false when it cannot be shown.
    std::function<bool(SceneContext&)> build;
};

std::map<std::string, SceneKind>& sceneKinds();

struct SceneKindRegistration {
    explicit SceneKindRegistration(SceneKind kind) { sceneKinds()[kind.name] = std::move(kind); }
};

}
