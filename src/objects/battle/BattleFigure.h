#pragma once
#include "base/BaseDBMovieClip.h"

#include <functional>
#include <memory>
#include <string>

class HeroDisplay;
class MonsterDisplay;

// What the battle screen asks of a figure on its field, so the screen reads the same
// whichever figure class stands there (the hero's, a monster's, or a test's recording
// stand-in). Empty operations do nothing; a figure without a clip plays every movement
// as if it lasted no time, reaching its hit label and its end at once.
struct BattleFigure {
    using Callback = std::function<void()>;
    // The frame label of a blow's impact.
    static constexpr const char* impactLabel = "STAKEHIT1";

    std::shared_ptr<BaseDBMovieClip> clip;
    std::function<void(bool instant)> setIdle;
    std::function<void(Callback onDone)> runAway;   // the hero's flight
    std::function<void()> updateItems;              // puts on the figure's gear
    std::function<void()> playAppear;               // the monster's entrance
    std::function<void(Callback onTouch)> setOnTouch;
    Callback dispose;

    void play(const std::string& movement, Callback onComplete = {}) const;
    // `onLabel` is called once, at the movement's impact label.
    void playByLabels(const std::string& movement, std::function<void(const std::string&)> onLabel,
        Callback onComplete) const;
    void idle(bool instant = true) const;

    // The hero's and a monster's figure behind this face. The operations hold the
    // figure weakly: the clip member is what owns it.
    static BattleFigure of(const std::shared_ptr<HeroDisplay>& hero);
    static BattleFigure of(const std::shared_ptr<MonsterDisplay>& monster);
};
