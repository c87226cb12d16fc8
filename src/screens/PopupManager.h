#pragma once
#include "engine/core/LifeGuard.h"
#include "globals/InputLock.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Stage;
}
class ChallengeCompletePopup;
class ChallengePopup;
class DeathPopup;
class GamePopup;
class GamePopupYesNo;
class ItemInfoPopup;
namespace model {
class MapTileModel;
}
namespace model::battle {
class BattleModel;
class BattleResult;
}
namespace model::challenges {
class BaseChallenge;
}
namespace model::items {
class Item;
class UseItem;
}
namespace model::quests {
class BaseQuest;
}
class PopupAmount;
class QuestCompletedPopup;
class SpriteAddedToStage;
class VictoryPopup;
namespace objects::battle_inventory {
class BattleInventoryPopup;
}
namespace objects::map {
class CellInfoPopupBase;
}

// Shows the game's popups, the one way any of them opens: one kept instance per popup
// class, made on first use, re-initialised at every show, centred on the stage and
// shown under the input lock; the tile card and the battle inventory made anew at each
// opening; and the settings popup, which loads its assets first. Answering is the popup's own business (it drops its lock, leaves the stage and calls
// back). There is no queue: a second show of a popup that is up replaces its text and
// callback.
//
// The input lock counts: every modal popup shown holds one InputLock (globals/InputLock.h)
// and the screen's buttons come back only when the last one is dropped. A screen that
// must not be interrupted holds its own, and a popup answered meanwhile leaves it held:
//     _bannerLock = InputLock::take();          // the banner plays; buttons dead
//     _bannerLock.release();                    // back, unless a popup is still open
// A popup shown through show() answers with PopupManager::releaseLock(*this).
// Game::isLocked() is the query; Game::addButton registers a button with the lock.
class PopupManager {
public:
    explicit PopupManager(std::weak_ptr<engine::display::Stage> stage = {});

    using Parent = std::shared_ptr<engine::display::DisplayObjectContainer>;

    void showPopup(const std::string& message, std::function<void()> onClose = {}, Parent parent = nullptr);
    // `size` "LARGE" or "SMALL"; anything else picks by the message's length.
    void showPopupYesNo(const std::string& message, std::function<void(bool)> onAnswer,
        const std::string& size = "", Parent parent = nullptr);
    // onDone gets the chosen amount, or -1 when the popup is closed.
    void showAmount(unsigned largestAmount, double costOfOne, std::function<void(int)> onDone = {});
    // The item's info card, on top of the stage; onClose runs after it has unlocked.
    void showItemInfo(const std::shared_ptr<model::items::Item>& item, unsigned count = 1,
        std::function<void()> onClose = {});

    // The sheets a battle, a dungeon run or a step on the road ends with; each calls
    // onClose after it has unlocked.
    void showVictoryPopup(const std::shared_ptr<model::battle::BattleResult>& result,
        std::function<void()> onClose = {}, Parent parent = nullptr);
    void showDeath(double deathToll, std::function<void()> onClose = {});
    void showQuestCompletedPopup(const std::shared_ptr<model::quests::BaseQuest>& quest,
        std::function<void()> onClose = {}, Parent parent = nullptr);
    void showChallengePopup(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
        std::function<void()> onClose = {});
    void showChallengeCompleted(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
        std::function<void()> onClose = {});

    // The exit question of the Back key. It has a popup of its own, stays above every
    // popup shown while it is up, and lies over a shield that takes every touch meant
    // for what is below: the question, message or sheet it covers is left exactly as it
    // was, its answer still to come. A second call while it is up asks it again.
    void showExitQuestion(const std::string& message, std::function<void(bool)> onAnswer);
    bool isExitQuestionShown() const;
    // Whether an open popup lies over `popup`: the exit question, or a modal popup
    // shown after it and not answered yet.
    bool isCovered(const engine::display::DisplayObject& popup) const;

    // --- popups made anew for each opening ---
    // The card of a road tile, under the lock until a later tap closes it: the land and
    // danger of an ordinary tile, the one line of a special kind. None for no tile.
    std::shared_ptr<objects::map::CellInfoPopupBase> showTileCard(const std::shared_ptr<model::MapTileModel>& tile);
    // The battle's consumables, on top of the stage over a cover that keeps every touch
    // from the battle below; it holds no lock. onUse gets an accepted use after it closed.
    using OnBattleUse = std::function<void(const std::shared_ptr<model::items::UseItem>&)>;
    std::shared_ptr<objects::battle_inventory::BattleInventoryPopup> showBattleInventory(
        std::shared_ptr<model::battle::BattleModel> battle, OnBattleUse onUse);

    // --- the settings popup ---
    // Locks input at once, so a second tap while the first opening loads its assets
    // does nothing; the popup goes on top of the stage, centred, once loaded.
    void showSettingsPopup(bool fromMain, std::function<void()> onClose = {});
    // Off the stage, unlocked, disposed and its assets freed.
    void closeSettingsPopup(const std::shared_ptr<engine::display::DisplayObject>& popup);
    bool isSettingsPopupOpen() const { return _settingsPopupOpen; }
    // Makes the settings popup; none: a new SettingsPopup (tests give a light one).
    using SettingsPopupFactory = std::function<std::shared_ptr<SpriteAddedToStage>(bool fromMain,
        std::function<void()> onClose)>;
    static inline SettingsPopupFactory makeSettingsPopup;

    // Dropped with the shop's and the map's assets; the next show makes a new one.
    void disposeAmount();
    void disposeChallengePopup();

    // The showing step every popup shares: lock input, centre by the popup's current
    // size on the 480 x 320 stage, put it on top of the stage (or into `parent`).
    // The popups that land with their screens (victory, death, quests, item info) use
    // it with their own kept instances.
    void show(const std::shared_ptr<engine::display::DisplayObject>& popup, Parent parent = nullptr);

    // Longer messages than this (in characters) get the large yes/no popup.
    static constexpr std::size_t kSmallQuestionLimit = 71;
    static bool isLargeQuestion(const std::string& message, const std::string& size);
    // What an answered popup does with the input lock: the hold that show() took for
    // it is dropped (other popups and screens keep theirs). Nothing when it holds none.
    static void releaseLock(const engine::display::DisplayObject& popup);
    // Holds taken by show() and not dropped yet.
    std::size_t modalCount() const;

    // The kept instances (none until first shown).
    const std::shared_ptr<GamePopup>& messagePopup() const { return _messagePopup; }
    const std::shared_ptr<GamePopupYesNo>& yesNoPopup(bool large) const { return large ? _yesNoLarge : _yesNoSmall; }
    const std::shared_ptr<PopupAmount>& amountPopup() const { return _amountPopup; }
    const std::shared_ptr<ItemInfoPopup>& itemInfoPopup() const { return _itemInfoPopup; }
    const std::shared_ptr<VictoryPopup>& victoryPopup() const { return _victoryPopup; }
    const std::shared_ptr<DeathPopup>& deathPopup() const { return _deathPopup; }
    const std::shared_ptr<QuestCompletedPopup>& questCompletedPopup() const { return _questCompletedPopup; }
    const std::shared_ptr<ChallengeCompletePopup>& challengeCompletePopup() const { return _challengeCompletePopup; }
    const std::shared_ptr<GamePopupYesNo>& exitQuestion() const { return _exitQuestion; }
    // Kept by the map's challenge popup when it lands; disposed with the map's assets.
    std::shared_ptr<SpriteAddedToStage> challengePopup;

private:
    std::shared_ptr<engine::display::Stage> stage() const;
    // In the middle of the 480 x 320 stage, by the popup's current size.
    static void centre(engine::display::DisplayObject& popup);
    // Adds `popup` on top of the stage and centres it by the size it has there.
    static void addCentred(engine::display::Stage& s, const std::shared_ptr<engine::display::DisplayObject>& popup);
    void release(const engine::display::DisplayObject& popup);
    // Builds a kept popup; a failed build is logged and leaves it unbuilt, so the next
    // show tries again. False: nothing to show.
    template <class Popup>
    bool built(const std::shared_ptr<Popup>& popup);
    // The one way a kept popup is shown: made on first use (a popup made beforehand is
    // used as it is), built, given its `init` arguments and shown.
    template <class Popup, class... Init>
    void showKept(std::shared_ptr<Popup>& kept, Parent parent, Init&&... init);
    // Unlocks, takes off the stage and frees a kept popup; the next show makes a new one.
    template <class Popup>
    void disposeKept(std::shared_ptr<Popup>& kept);

    std::vector<std::pair<std::weak_ptr<const engine::display::DisplayObject>, InputLock>> _modalLocks;

    std::weak_ptr<engine::display::Stage> _stage;
    std::shared_ptr<GamePopup> _messagePopup;
    std::shared_ptr<GamePopupYesNo> _yesNoLarge;
    std::shared_ptr<GamePopupYesNo> _yesNoSmall;
    std::shared_ptr<PopupAmount> _amountPopup;
    std::shared_ptr<ItemInfoPopup> _itemInfoPopup;
    std::shared_ptr<VictoryPopup> _victoryPopup;
    std::shared_ptr<DeathPopup> _deathPopup;
    std::shared_ptr<QuestCompletedPopup> _questCompletedPopup;
    std::shared_ptr<ChallengeCompletePopup> _challengeCompletePopup;
    std::shared_ptr<GamePopupYesNo> _exitQuestion;
    // Under the exit question: the size of the stage, clear, and touchable.
    std::shared_ptr<engine::display::DisplayObject> _exitShield;
    bool _settingsPopupOpen = false;
    InputLock _settingsLock;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
