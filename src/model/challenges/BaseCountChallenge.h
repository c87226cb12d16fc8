#pragma once
#include "model/challenges/BaseChallenge.h"

#include <cstdint>

namespace model::challenges {

// A challenge that succeeds when its counter reaches the target.
class BaseCountChallenge : public BaseChallenge {
public:
    uint32_t currentCount = 0;
    uint32_t count = 0; // the target

    // One more; reaching the target exactly succeeds.
    void addToCount();
    std::string progress() const override;

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }

protected:
    explicit BaseCountChallenge(uint32_t target);
};

}
