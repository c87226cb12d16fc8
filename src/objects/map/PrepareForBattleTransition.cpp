/*
 * Shows a banner for the length of one movement and then reports. The language picks the data set
 * at construction and cannot change later, so each language needs its own banner.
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

// The banner must be held by a shared_ptr, as shared_from_this needs one.
void PrepareForBattleTransition::transit(std::function<void()> onDone)
{
    setVisible(true);
    std::weak_ptr<DisplayObject> weak = shared_from_this();
    play(PREPARE_FOR_BATTLE, [weak, onDone = std::move(onDone)] {
        // The banner is back in its idle, hidden state before onDone runs, so onDone may start the
        // next step at once. It is called even if the banner is gone.
        if (auto banner = std::static_pointer_cast<PrepareForBattleTransition>(weak.lock())) {
            banner->play(IDLE);
            banner->setVisible(false);
        }
        if (onDone)
            onDone();
    });
}

}
