#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Stage;
}
class GamePopup;
class GamePopupYesNo;
class ItemInfoPopup;
namespace model::items {
class Item;
}
class PopupAmount;
class SpriteAddedToStage;

// Shows the game's popups: one kept instance per popup class, made on first use,
// re-initialised at every show, centred on the stage and shown under the input lock.
// Answering is the popup's own business (it unlocks, leaves the stage and calls back),
// so the manager keeps no state about what is shown. There is no queue: a second
// show of a popup that is up replaces its text and callback.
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
    // What an answered popup does with the input lock: released, unless the settings
    // popup is still open below it, which keeps the screen under it locked and its own
    // buttons live.
    static void releaseLock();

    // The kept instances (none until first shown).
    const std::shared_ptr<GamePopup>& messagePopup() const { return _messagePopup; }
    const std::shared_ptr<GamePopupYesNo>& yesNoPopup(bool large) const { return large ? _yesNoLarge : _yesNoSmall; }
    const std::shared_ptr<PopupAmount>& amountPopup() const { return _amountPopup; }
    const std::shared_ptr<ItemInfoPopup>& itemInfoPopup() const { return _itemInfoPopup; }
    // Kept by the map's challenge popup when it lands; disposed with the map's assets.
    std::shared_ptr<SpriteAddedToStage> challengePopup;

private:
    std::shared_ptr<engine::display::Stage> stage() const;

    std::weak_ptr<engine::display::Stage> _stage;
    std::shared_ptr<GamePopup> _messagePopup;
    std::shared_ptr<GamePopupYesNo> _yesNoLarge;
    std::shared_ptr<GamePopupYesNo> _yesNoSmall;
    std::shared_ptr<PopupAmount> _amountPopup;
    std::shared_ptr<ItemInfoPopup> _itemInfoPopup;
};
