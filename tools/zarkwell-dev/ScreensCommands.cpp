// `zarkwell-dev scene popups`: the generic popups and a scrolling strip as a player
// sees them, for looking at their layout with the built art.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/scroll/ScrollableContainer.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "globals/UserSettings.h"
#include "objects/popup/PopupAmount.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <filesystem>

namespace {

bool buildPopupScene(dev::SceneContext& scene)
{
    // A missing --popup means "message", and a name no branch below knows ends in the same plain
    // popup.
    const std::string popup = scene.args.get("--popup", "message");
    const std::string text = scene.args.get("--text", "");
    startShellScene(scene, "zarkwell-dev-popups", scene.args.get("--locale", "en-US"));
    auto stage = scene.app.stage();
    GameStage::installHooks();
    const double amount = static_cast<double>(scene.args.getInt("--amount", 1));
    // The callback captures the texts and the amount by value, because the load may finish in the
    // frames that run after this function has returned and its locals are gone.
    Assets::init([popup, text, stage, amount] {
        auto popups = GameStage::popupManager;
        if (popup == "yesno")
            popups->showPopupYesNo(text.empty() ? "Do you really want to start a new game?" : text, [](bool) {});
        else if (popup == "yesnolarge")
            popups->showPopupYesNo(text.empty() ? "Your hero will lose everything he carries and start again "
                                                  "from the town. Do you really want to go on?"
                                                : text,
                [](bool) {}, "LARGE");
        else if (popup == "amount") {
            // The amount is set after the popup has been opened, so --amount has the last word
            // over what showAmount sets up.
            popups->showAmount(12, 35);
            popups->amountPopup()->setAmount(amount);
        }
        else if (popup == "strip") {
            // The strip goes straight on the stage, past the popup manager; its visibility is
            // updated last, once width and shift are set.
            auto strip = std::make_shared<ScrollableContainer>();
            strip->spriteWidth = 600;
            stage->addChild(strip);
            strip->setShiftX(300);
            strip->updateVisibility();
        } else
            popups->showPopup(text.empty() ? "Your progress has been saved.\nSee you soon!" : text);
    });
    return true;
}

// Static construction enters the builder in sceneKinds() under its name; a second kind called
// "popups" would replace the first.
const dev::SceneKindRegistration popups({"popups",
    "the generic popups: --popup message|yesno|yesnolarge|amount [--amount N]|strip [--text T] [--locale ru-RU]", buildPopupScene});

}
