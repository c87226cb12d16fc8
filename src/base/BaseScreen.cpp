#include "base/BaseScreen.h"

#include "objects/helpScenarion/ScenarioOverlay.h"

std::shared_ptr<ScenarioOverlay> BaseScreen::addScenarioOverlay()
{
    auto overlay = std::make_shared<ScenarioOverlay>();
    overlay->setScale(1);
    return addChildPos(overlay);
}
