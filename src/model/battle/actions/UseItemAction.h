#pragma once
#include "model/battle/actions/BaseAction.h"

#include <memory>

namespace model::items {
class UseItem;
}

namespace model::battle::actions {

// Use of one consumable in battle. The consumable is set after construction; it is
// the shared object of its kind, so the action only refers to it.
class UseItemAction : public BaseAction {
public:
    using BaseAction::BaseAction;

    std::shared_ptr<items::UseItem> useItem;
};

}
