#include "objects/helpScenarion/Arrow.h"

#include "common/AssetNames.h"

static const AssetNames::Registration assetNames("Arrow", {
    {AssetKind::DataSet, Arrow::DATA_SET},
    {AssetKind::Armature, Arrow::ARMATURE},
    {AssetKind::Movement, Arrow::MOVEMENT, Arrow::ARMATURE},
});

Arrow::Arrow() : SimpleArmature(ARMATURE, false, DATA_SET)
{
    setName("arrow");
}

void Arrow::onAddedToStage()
{
    SimpleArmature::onAddedToStage();
    // Measured unturned and unscaled, so the size does not depend on the turn the
    // overlay gave the pointer before it reached the stage.
    const float turn = rotation();
    setRotation(0);
    setScale(1);
    const float natural = width();
    if (natural > 0)
        setScale(WIDTH / natural);
    setRotation(turn);
    playLoop(MOVEMENT);
}
