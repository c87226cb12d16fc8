#pragma once
#include "model/battle/actions/BaseAction.h"

namespace model::battle::actions {

// A melee exchange: both sides roll, the higher roll hits.
class MeleeAction : public BaseAction {
public:
    using BaseAction::BaseAction;
};

}
