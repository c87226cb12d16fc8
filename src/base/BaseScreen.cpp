#include "base/BaseScreen.h"

void BaseScreen::dispose()
{
    // A subscription ends before what its listener touches: none outlives this line.
    _subscriptions.clear();
    _guard.revoke();
    onDispose();
    SpriteAddedToStage::dispose();
}
