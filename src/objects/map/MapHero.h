#pragma once
// The hero figure that walks the road: the figures' HeroDisplay (scale 0.25, idle,
// walk and run loops, dressed by updateItems). Builds that do not have the figures yet
// carry the bare "hero" armature with the same loops instead.
#if __has_include("objects/characters/HeroDisplay.h")
#include "objects/characters/HeroDisplay.h"

namespace objects::map {
using MapHero = HeroDisplay;
}
#else
#include "base/SimpleArmature.h"

namespace objects::map {

class MapHero : public SimpleArmature {
public:
    explicit MapHero(float scale = 0.25f) : SimpleArmature("hero") { setScale(scale); }
    void onAddedToStage() override
    {
        SimpleArmature::onAddedToStage();
        setIdle(true);
    }
    void updateItems() {}
    void setWalking() { playLoop("GO"); }
    void setRunning() { playLoop("RUN"); }
    void setIdle(bool = false) { playLoop("STANDING2"); }
};

}
#endif
