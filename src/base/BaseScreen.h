#pragma once
#include "base/SpriteAddedToStage.h"

// The common base of the screens. It adds nothing: a screen builds itself in
// onAddedToStage and lets go of its listeners in dispose. The screen manager holds the
// active screen as one, and the asset tables pick a screen's assets by its class.
class BaseScreen : public SpriteAddedToStage {};
