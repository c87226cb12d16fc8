#pragma once
#include "model/battle/actions/BaseAction.h"

namespace model::battle::actions {

// A flight attempt: the hero escapes when he out-rolls the monster.
class EscapeAction : public BaseAction {
public:
    using BaseAction::BaseAction;
};

}
