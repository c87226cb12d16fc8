/*
 * Shows a hidden banner for the length of one movement and then reports to the caller. The
 * constructor's language flag picks the data set; armature and movement names are the same for
 * both.
 */
#include "objects/map/PrepareForBattleTransition.h"

#include "common/AssetNames.h"

#include <utility>

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("PrepareForBattleTransition", {
    {AssetKind::DataSet, "prepare_for_battle"},
    {AssetKind::DataSet, "prepare_for_battle_rus"},
    {AssetKind::Armature, PrepareForBattleTransition::ARMATURE},
    {AssetKind::Movement, PrepareForBattleTransition::PREPARE_FOR_BATTLE, PrepareForBattleTransition::ARMATURE},
    {AssetKind::Movement, PrepareForBattleTransition::IDLE, PrepareForBattleTransition::ARMATURE},
});

}

PrepareForBattleTransition::PrepareForBattleTransition(bool isEnglish)
    : SimpleArmature(ARMATURE, false, isEnglish ? "prepare_for_battle" : "prepare_for_battle_rus"),
      _isEnglish(isEnglish)
{
    setScale(0.5f);
    setVisible(false);
    setName(isEnglish ? "bannerEnglish" : "bannerRussian");
}

void PrepareForBattleTransition::transit(std::function<void()> onDone)
{
    setVisible(true);
    play(PREPARE_FOR_BATTLE, [this, alive = _guard.watch(), onDone = std::move(onDone)] {
        // Only the banner's own members depend on alive: if the callback comes after the banner is
        // gone, onDone still runs. It is called last, once a living banner has hidden.
        if (!alive.expired()) {
            play(IDLE);
            setVisible(false);
        }
        if (onDone)
            onDone();
    });
}

}
