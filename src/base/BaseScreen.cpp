#include "base/BaseScreen.h"

#include "GameStage.h"
#include "monetize/IAdverisment.h"
#include "objects/helpScenarion/ScenarioOverlay.h"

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
