// Reads arbitrary bytes as an animation data set, then builds every armature it holds
// and plays every movement for a while: bad entries must be reported and skipped, and
// what is kept must build and play, never crash or hang.
#include "FuzzSupport.h"

#include "engine/anim/Armature.h"
#include "engine/anim/DataSetReader.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"

#include <cstdio>
#include <exception>

using namespace engine::anim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> problems;
    DataSet set = DataSetReader::parse(fuzz::bytesOf(data, size), "fuzz.xml", problems);
    std::vector<std::string> names;
    for (const auto& armature : set.armatures)
        names.push_back(armature.name);
    {
        Factory factory;
        factory.addDataSet(std::move(set), nullptr, "fuzz");
        for (const std::string& name : names) {
            auto armature = factory.buildArmature(name, "fuzz");
            if (!armature)
                continue;
            for (const std::string& movement : armature->movementNames()) {
                armature->play(movement, 0.1f);
                for (int step = 0; step < 4; ++step)
                    armature->advanceTime(0.25f);
                armature->gotoAndStop(movement, 0.5f);
            }
            armature->dispose();
        }
    }
    WorldClock::instance().detach();
    engine::Clock::instance().reset();
    return 0;
}
