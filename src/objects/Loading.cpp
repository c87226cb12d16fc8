/*
 * Puts the looping overlay on a stage and takes it off again; without a live stage show() still
 * starts the loop.
 */
#include "objects/Loading.h"

#include "Assets.h"
#include "engine/display/Stage.h"

Loading::Loading() : SimpleArmature("loading", true)
{
    setScale(0.5f);
}

void Loading::show()
{
    auto target = stage.lock();
    if (!target)
        target = Assets::stage.lock();
    if (target)
        target->addChild(shared_from_this());
    playLoop("LOADING", 1);
}

void Loading::stop()
{
    SimpleArmature::stop();
    removeFromParent();
}
