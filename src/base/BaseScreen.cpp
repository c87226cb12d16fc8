#include "base/BaseScreen.h"

#include "GameStage.h"
#include "TestManager.h"
#include "common/Helper.h"
#include "monetize/IAdverisment.h"
#include "objects/helpScenarion/ScenarioOverlay.h"

using namespace engine::display;

BaseScreen::BaseScreen()
{
    // Heard after the base class's own listener, so right after onAddedToStage has built
    // the screen, and only the first time.
    _builtListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        _builtListener.reset();
        TestManager::onScreenBuilt(Helper::getTypeName(this));
    });
}

std::shared_ptr<ScenarioOverlay> BaseScreen::addScenarioOverlay()
{
    auto overlay = std::make_shared<ScenarioOverlay>();
    overlay->setScale(1);
    return addChildPos(overlay);
}

engine::Subscription BaseScreen::onVideoPaid(std::function<void()> refresh)
{
    auto ads = GameStage::advertisment;
    auto* events = ads ? ads->eventDispatcher() : nullptr;
    if (!events)
        return {};
    return events->addEventListener(IAdverisment::V4VC_EVENT, [refresh = std::move(refresh)](const std::any&) {
        refresh();
    });
}

void BaseScreen::dispose()
{
    // A subscription ends before what its listener touches: none outlives this line.
    _subscriptions.clear();
    _guard.revoke();
    onDispose();
    SpriteAddedToStage::dispose();
}
