#pragma once
#include "base/SimpleArmature.h"
#include "engine/core/LifeGuard.h"

#include <functional>

namespace objects::map {

// The banner before a battle, in one language: its movement "PREPARE_FOR_BATTLE" plays,
// then "IDLE", and the banner hides. Half scale; hidden until a battle starts.
class PrepareForBattleTransition : public SimpleArmature {
public:
    static constexpr const char* ARMATURE = "prepare_for_battle";
    static constexpr const char* PREPARE_FOR_BATTLE = "PREPARE_FOR_BATTLE";
    static constexpr const char* IDLE = "IDLE";

    explicit PrepareForBattleTransition(bool isEnglish);

    void transit(std::function<void()> onDone);
    bool isEnglish() const { return _isEnglish; }

private:
    bool _isEnglish;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
