// zarkwell-dev scene armature NAME: one armature of the built data sets on the stage,
// playing a movement on the world clock, so its drawing can be looked at frame by frame.
#include "SceneRegistry.h"

#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Kept for the life of the program: the scene's frames run after `build` returns.
std::shared_ptr<engine::anim::Factory>& sceneFactory()
{
    static std::shared_ptr<engine::anim::Factory> factory;
    return factory;
}

bool buildArmature(dev::SceneContext& scene)
{
    const auto& args = scene.args;
    std::string name = args.words().size() > 1 ? args.words()[1] : args.get("--name");
    if (name.empty()) {
        std::fprintf(stderr, "usage: zarkwell-dev scene armature NAME [--movement M] [--set DATASET] [--data FILE]"
                             " [--scale S] [--app-dir DIR] [--frames N] [--screenshot out.png]\n");
        return false;
    }
    auto& factory = sceneFactory();
    factory = std::make_shared<engine::anim::Factory>();
    if (args.has("--data")) {
        factory->parseDataSet(args.get("--data"));
    } else {
        fs::path anim = fs::path(args.get("--app-dir", scene.appDir)) / "assets/media/anim";
        // In name order, so that an armature two sets hold ("mult") comes from the same
        // set on every run, whatever the folder listing gives; --set picks another.
        std::vector<fs::path> files;
        if (fs::exists(anim))
            for (const auto& entry : fs::directory_iterator(anim))
                if (entry.path().extension() == ".xml" && entry.path().stem().string().find("_atlas") == std::string::npos)
                    files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            factory->parseDataSet(file.string(), file.stem().string());
    }
    auto armature = factory->buildArmature(name, args.get("--set"));
    if (!armature) {
        std::fprintf(stderr, "scene armature: no armature '%s' in the data sets (%zu read)\n", name.c_str(),
            factory->dataSetNames().size());
        return false;
    }
    auto stage = scene.app.stage();
    stage->setColor(0x231C17);
    float scale = float(args.getDouble("--scale", 0.5));
    armature->setScale(scale);
    armature->setPosition(float(args.getDouble("--x", stage->stageWidth() / 2)),
        float(args.getDouble("--y", stage->stageHeight() / 2)));
    stage->addChild(armature);

    std::string movement = args.get("--movement");
    auto names = armature->movementNames();
    if (movement.empty() && !names.empty())
        movement = names.front();
    if (!movement.empty() && !armature->play(movement, 0, -1, 0))
        std::fprintf(stderr, "scene armature: '%s' has no movement '%s'\n", name.c_str(), movement.c_str());
    // An armature's origin is where it stands (its feet), so centring the origin would
    // cut off its head: centre the first pose's bounds instead, unless told where.
    if (!args.has("--x") && !args.has("--y")) {
        armature->advanceTime(0);
        engine::render::Rectangle box = armature->getBounds(stage.get());
        if (!box.isEmpty())
            armature->setPosition(armature->x() + stage->stageWidth() / 2 - (box.x + box.width / 2),
                armature->y() + stage->stageHeight() / 2 - (box.y + box.height / 2));
    }
    std::printf("armature %s, movements:", name.c_str());
    for (const auto& m : names)
        std::printf(" %s (%.2f s)", m.c_str(), armature->animation().movementDuration(m));
    std::printf("\n");
    engine::anim::WorldClock::instance().add(armature);
    engine::anim::WorldClock::instance().attach(engine::Clock::instance());
    return true;
}

const dev::SceneKindRegistration armature({"armature",
    "NAME [--movement M] [--set S] [--data FILE] [--scale S]: one armature of the built data sets", buildArmature});

}
