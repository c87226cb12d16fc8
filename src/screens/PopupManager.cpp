/*
 * Shows the game's popups and holds the input while they are open. Most kinds have one kept
 * instance that showKept makes on first use, builds, fills with new data and passes to show. There
 * each popup gets an InputLock, stored beside a weak pointer in _modalLocks; release drops it, and
 * modalCount and isCovered read the same list, which stands in opening order. The exit question
 * stays above other popups by means of a shield, while the battle inventory and the settings go to
 * the stage without entering the list.
 */
#include "screens/PopupManager.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/Helper.h"
#include "engine/core/Utf8.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "globals/Consts.h"
#include "model/MapTileModel.h"
#include "objects/ItemInfoPopup.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/map/CellInfoPopup.h"
#include "objects/map/CellInfoSpecialPopup.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/PopupAmount.h"
#include "objects/popup/SettingsPopup.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/ChallengePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <type_traits>

PopupManager::PopupManager(std::weak_ptr<engine::display::Stage> stage) : _stage(std::move(stage)) {}

// Falls back to the stage of Assets when its own is gone; the result may still be null, so callers
// test it.
std::shared_ptr<engine::display::Stage> PopupManager::stage() const
{
    if (auto s = _stage.lock())
        return s;
    return Assets::stage.lock();
}

// Needs the popup's final size, so it must be built by now. On a stage 480 wide, a popup 200 wide
// goes to x 140.
void PopupManager::centre(engine::display::DisplayObject& popup)
{
    popup.setPosition(static_cast<float>(Consts::stageWidth / 2 - popup.width() / 2),
        static_cast<float>(Consts::stageHeight / 2 - popup.height() / 2));
}

void PopupManager::addCentred(engine::display::Stage& s, const std::shared_ptr<engine::display::DisplayObject>& popup)
{
    // On the stage first: the popup builds itself there, and only then has the size it
    // is centred by.
    s.addChild(popup);
    centre(*popup);
}

void PopupManager::show(const std::shared_ptr<engine::display::DisplayObject>& popup, Parent parent)
{
    if (!popup)
        return;
    // Drops the locks of popups that were destroyed without a release.
    std::erase_if(_modalLocks, [](const auto& held) { return held.first.expired(); });
    // A popup shown again while it is still listed keeps its one lock and its old place in the
    // order.
    const bool holds = std::any_of(_modalLocks.begin(), _modalLocks.end(),
        [&popup](const auto& held) { return held.first.lock() == popup; });
    if (!holds)
        _modalLocks.emplace_back(popup, InputLock::take());
    centre(*popup);
    // A given parent takes the popup as it is; the exit question's place on top is looked after
    // only on the stage itself.
    if (parent) {
        parent->addChild(popup);
        return;
    }
    auto s = stage();
    if (!s)
        return;
    // While the exit question is up, whatever else comes goes under its shield.
    if (popup != _exitQuestion && isExitQuestionShown() && _exitShield->parent() == s)
        s->addChildAt(popup, s->getChildIndex(*_exitShield));
    else
        s->addChild(popup);
}

void PopupManager::showExitQuestion(const std::string& message, std::function<void(bool)> onAnswer)
{
    const bool large = isLargeQuestion(message, "");
    // The size is fixed when the popup is made, so another size needs a new one. A question still
    // on the stage is kept even when its size no longer fits the message.
    if (!_exitQuestion || (_exitQuestion->isLarge() != large && !_exitQuestion->stage()))
        _exitQuestion = std::make_shared<GamePopupYesNo>(large);
    if (!built(_exitQuestion))
        return;
    if (!_exitShield) {
        _exitShield = std::make_shared<engine::display::Quad>(float(Consts::stageWidth), float(Consts::stageHeight), 0);
        // Fully transparent: it shows nothing and marks the place under which later popups are
        // put.
        _exitShield->setAlpha(0);
        _exitShield->setName("exitShield");
    }
    std::weak_ptr<engine::display::DisplayObject> shield = _exitShield;
    _exitQuestion->init(message, [shield, onAnswer = std::move(onAnswer)](bool yes) {
        // Goes before the answer is passed on, so a popup opened by the answer is not put under
        // it.
        if (auto s = shield.lock())
            s->removeFromParent();
        if (onAnswer)
            onAnswer(yes);
    });
    if (auto s = stage()) {
        // Taken off and added again to come out on top of the stage; the question follows and
        // lands above it.
        _exitShield->removeFromParent();
        s->addChild(_exitShield);
    }
    _exitQuestion->removeFromParent();  // asked again: on top once more
    show(_exitQuestion);
}

bool PopupManager::isExitQuestionShown() const
{
    return _exitQuestion && _exitQuestion->stage();
}

// A popup is covered when one opened after it is still on the stage. With A, B and C opened in
// turn and C closed, A is covered and B is not. One that is not in the list can be covered only by
// the exit question.
bool PopupManager::isCovered(const engine::display::DisplayObject& popup) const
{
    if (isExitQuestionShown() && &popup != _exitQuestion.get())
        return true;
    bool after = false;
    for (const auto& [shown, lock] : _modalLocks) {
        auto open = shown.lock();
        if (after && open && open->stage())
            return true;
        // Set after the test above, so a popup does not count as covering itself.
        after = after || open.get() == &popup;
    }
    return false;
}

// Turns a failed build into false, so the caller shows nothing instead of a half-made popup. It
// runs on each showing of a kept popup, so build must bear being called again.
template <class Popup>
bool PopupManager::built(const std::shared_ptr<Popup>& popup)
{
    try {
        popup->build();
        return true;
    } catch (const std::exception& e) {
        // Silent: the apology itself comes here, and must not ask for itself again.
        Helper::logError(Helper::getTypeName(popup) + ".build", e, true);
        return false;
    }
}

// The order matters: build makes the parts, init fills them, and show centres the result by its
// size. As there is one instance of a kind, a second call while it is open refills the same popup,
// so news in a row has to be queued.
template <class Popup, class... Init>
void PopupManager::showKept(std::shared_ptr<Popup>& kept, Parent parent, Init&&... init)
{
    // A type without a default constructor must be made by the caller; with a null pointer nothing
    // is shown.
    if constexpr (std::is_default_constructible_v<Popup>)
        if (!kept)
            kept = std::make_shared<Popup>();
    if (!kept || !built(kept))
        return;
    kept->init(std::forward<Init>(init)...);
    show(kept, std::move(parent));
}

// The lock is given back before the popup goes, and the emptied pointer makes the next showing
// create a new one.
template <class Popup>
void PopupManager::disposeKept(std::shared_ptr<Popup>& kept)
{
    if (!kept)
        return;
    release(*kept);
    kept->removeFromParent();
    kept->dispose();
    kept.reset();
}

void PopupManager::showPopup(const std::string& message, std::function<void()> onClose, Parent parent)
{
    showKept(_messagePopup, std::move(parent), message, std::move(onClose));
}

// Goes through the manager in GameStage, and does nothing once that is gone.
void PopupManager::releaseLock(const engine::display::DisplayObject& popup)
{
    if (auto manager = GameStage::popupManager)
        manager->release(popup);
}

void PopupManager::release(const engine::display::DisplayObject& popup)
{
    // Taken out of the list before they are dropped: dropping switches buttons, which
    // may call back into this manager.
    std::vector<InputLock> dropped;
    for (auto it = _modalLocks.begin(); it != _modalLocks.end();) {
        auto shown = it->first.lock();
        // Only other popups that are still alive stay; entries whose popup no longer exists are
        // dropped along with the given one.
        if (shown && shown.get() != &popup) {
            ++it;
            continue;
        }
        dropped.push_back(std::move(it->second));
        it = _modalLocks.erase(it);
    }
}

// Closing does not make a kept popup expire, because this manager still owns it, so it counts
// until release is called for it. The map waits on this number before it shows a tile's news.
std::size_t PopupManager::modalCount() const
{
    return static_cast<std::size_t>(std::count_if(_modalLocks.begin(), _modalLocks.end(),
        [](const auto& held) { return !held.first.expired(); }));
}

// A size named by the caller wins; otherwise the length decides, and a message of exactly
// kSmallQuestionLimit characters is still small.
bool PopupManager::isLargeQuestion(const std::string& message, const std::string& size)
{
    if (size == GamePopupYesNo::LARGE)
        return true;
    if (size == GamePopupYesNo::SMALL)
        return false;
    // Characters, not bytes: a Russian letter is two bytes of UTF-8.
    return engine::utf8::length(message) > kSmallQuestionLimit;
}

void PopupManager::showPopupYesNo(const std::string& message, std::function<void(bool)> onAnswer,
    const std::string& size, Parent parent)
{
    bool large = isLargeQuestion(message, size);
    // A reference to the member, so the popup made below is kept for the next question of that
    // size.
    auto& popup = large ? _yesNoLarge : _yesNoSmall;
    if (!popup)
        popup = std::make_shared<GamePopupYesNo>(large);
    showKept(popup, std::move(parent), message, std::move(onAnswer));
}

void PopupManager::showAmount(unsigned largestAmount, double costOfOne, std::function<void(int)> onDone)
{
    showKept(_amountPopup, nullptr, largestAmount, costOfOne, std::move(onDone));
}

void PopupManager::showItemInfo(const std::shared_ptr<model::items::Item>& item, unsigned count,
    std::function<void()> onClose)
{
    showKept(_itemInfoPopup, nullptr, item, count, std::move(onClose));
}

void PopupManager::showVictoryPopup(const std::shared_ptr<model::battle::BattleResult>& result,
    std::function<void()> onClose, Parent parent)
{
    showKept(_victoryPopup, std::move(parent), result, std::move(onClose));
}

void PopupManager::showDeath(double deathToll, std::function<void()> onClose)
{
    showKept(_deathPopup, nullptr, deathToll, std::move(onClose));
}

void PopupManager::showQuestCompletedPopup(const std::shared_ptr<model::quests::BaseQuest>& quest,
    std::function<void()> onClose, Parent parent)
{
    showKept(_questCompletedPopup, std::move(parent), quest, std::move(onClose));
}

void PopupManager::showChallengePopup(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
    std::function<void()> onClose)
{
    // The member is held under a more general type; if it is empty or holds another kind of popup,
    // a new one replaces it.
    auto popup = std::dynamic_pointer_cast<ChallengePopup>(challengePopup);
    if (!popup) {
        popup = std::make_shared<ChallengePopup>();
        challengePopup = popup;
    }
    showKept(popup, nullptr, challenge, std::move(onClose));
}

void PopupManager::showChallengeCompleted(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
    std::function<void()> onClose)
{
    showKept(_challengeCompletePopup, nullptr, challenge, std::move(onClose));
}

void PopupManager::disposeAmount()
{
    disposeKept(_amountPopup);
}

void PopupManager::disposeChallengePopup()
{
    disposeKept(challengePopup);
}

std::shared_ptr<objects::map::CellInfoPopupBase> PopupManager::showTileCard(
    const std::shared_ptr<model::MapTileModel>& tile)
{
    if (!tile)
        return nullptr;
    std::shared_ptr<objects::map::CellInfoPopupBase> card;
    // A type index of 0 or more gets the usual card, a negative one such as -1 the special card.
    // Cards are made anew for each call and not kept here.
    if (tile->typeIndex >= 0)
        card = std::make_shared<objects::map::CellInfoPopup>(tile);
    else
        card = std::make_shared<objects::map::CellInfoSpecialPopup>(tile);
    // Built before the centring, so that it is centred by its real size.
    card->build();
    show(card);
    return card;
}

std::shared_ptr<objects::battle_inventory::BattleInventoryPopup> PopupManager::showBattleInventory(
    std::shared_ptr<model::battle::BattleModel> battle, OnBattleUse onUse)
{
    auto popup = std::make_shared<objects::battle_inventory::BattleInventoryPopup>(std::move(battle), std::move(onUse));
    auto s = stage();
    // Without a stage the popup is still returned, but it has not been shown.
    if (!s)
        return popup;
    addCentred(*s, popup);
    popup->coverStage();
    return popup;
}

void PopupManager::showSettingsPopup(bool fromMain, std::function<void()> onClose)
{
    // Locked before the assets load, so a second tap meanwhile finds the button dead;
    // and a second call while one is open or opening does nothing.
    if (_settingsPopupOpen)
        return;
    std::shared_ptr<SpriteAddedToStage> popup;
    try {
        if (makeSettingsPopup) {
            popup = makeSettingsPopup(fromMain, std::move(onClose));
        } else {
            auto settings = std::make_shared<SettingsPopup>();
            settings->fromMain = fromMain;
            settings->onClose = std::move(onClose);
            popup = settings;
        }
    } catch (const std::exception& e) {
        // Neither the flag nor the lock is set yet, so a failed attempt leaves the settings free
        // to be opened again.
        Helper::logError("PopupManager.showSettingsPopup", e);
        return;
    }
    _settingsPopupOpen = true;
    // The buttons registered from here on are the popup's own: a popup over it takes
    // them under its lock, and its answer gives them back (see InputLock).
    _settingsLock = InputLock::take();
    Assets::loadAssets(*popup, _guard.wrap([this, popup] {
        // The settings may have been closed while the assets were loading; then the popup must not
        // appear after all.
        if (!_settingsPopupOpen)
            return;
        auto s = stage();
        if (!s)
            return;
        addCentred(*s, popup);
    }));
}

void PopupManager::closeSettingsPopup(const std::shared_ptr<engine::display::DisplayObject>& popup)
{
    // Flag and lock are given back before the null test and before anything that can throw, so the
    // settings can be opened again even when there is no popup or its disposal fails.
    _settingsPopupOpen = false;
    _settingsLock.release();
    if (!popup)
        return;
    try {
        popup->removeFromParent();
        popup->dispose();
        Assets::unLoadAssets(*popup);
    } catch (const std::exception& e) {
        Helper::logErrorMethod(popup, "dispose", e);
    }
}
