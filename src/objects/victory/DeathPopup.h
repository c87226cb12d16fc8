#pragma once
#include "objects/victory/ResultSheet.h"

#include <functional>
#include <string>

// The sheet of a lost battle: the hero has fallen, wakes in town, and what death took
// of his gold. One instance is kept by the popup manager; its button stays out of the
// input lock.
class DeathPopup : public ResultSheet {
public:
    static constexpr const char* kSeparator = "----------------------------------";

    DeathPopup() = default;

    // Shown only through PopupManager::showDeath, which centres and locks.
    void init(double deathToll, std::function<void()> onClose = {});

    static std::string textFor(double deathToll);

protected:
    void buildParts() override;
};
