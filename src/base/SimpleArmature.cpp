/*
 * Builds a named armature in the constructor, hands it to the world clock, and adds its display
 * later, when the sprite reaches the stage. A failed build leaves the pointer empty, which the
 * later steps test for.
 */
#include "base/SimpleArmature.h"

#include "Assets.h"
#include "common/Helper.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Error.h"

using engine::anim::WorldClock;

SimpleArmature::SimpleArmature(const std::string& armatureName, bool fromPreInitFactory, const std::string& dataSetName)
{
    const auto& factory = fromPreInitFactory ? Assets::preInitFactory : Assets::factory;
    if (factory)
        _armature = factory->buildArmature(armatureName, dataSetName);
    if (!_armature) {
        Helper::logError("SimpleArmature", engine::Error("No armature " + armatureName), true);
        return;
    }
    WorldClock::instance().add(_armature);
}

void SimpleArmature::onAddedToStage()
{
    if (_armature)
        addChild(_armature);
}

void SimpleArmature::dispose()
{
    // A repeated call ends here, so the release is requested once.
    if (isDisposed())
        return;
    releaseArmatureLater();
    BaseDBMovieClip::dispose();
}
