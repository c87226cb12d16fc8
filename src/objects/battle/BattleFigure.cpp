/*
 * Carries the battle screen's requests to a hero or monster display through function slots that
 * the two `of` overloads fill. Movements go straight to the clip; without one the callbacks run
 * before the call returns, so a sequence chained on them still moves on.
 */
#include "objects/battle/BattleFigure.h"

#include "objects/characters/HeroDisplay.h"
#include "objects/characters/MonsterDisplay.h"

void BattleFigure::play(const std::string& movement, Callback onComplete) const
{
    if (clip)
        clip->play(movement, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void BattleFigure::playByLabels(const std::string& movement, std::function<void(const std::string&)> onLabel,
    Callback onComplete) const
{
    if (!clip) {
        if (onLabel)
            onLabel(impactLabel);
        if (onComplete)
            onComplete();
        return;
    }
    // Answers false for other labels, and true once the impact label has been handed to onLabel.
    clip->playByLabels(movement, [onLabel](const std::string& label) {
        if (label != impactLabel)
            return false;
        if (onLabel)
            onLabel(label);
        return true;
    }, std::move(onComplete));
}

void BattleFigure::idle(bool instant) const
{
    if (setIdle)
        setIdle(instant);
}

namespace {

// The operations every figure class answers.
template <class Display>
void connectCommon(BattleFigure& figure, const std::shared_ptr<Display>& display)
{
    figure.clip = display;
    // A slot copied out of the figure cannot keep the display alive, and does nothing once the
    // display is gone.
    std::weak_ptr<Display> weak = display;
    figure.setIdle = [weak](bool instant) {
        if (auto d = weak.lock())
            d->setIdle(instant);
    };
    figure.setOnTouch = [weak](BattleFigure::Callback onTouch) {
        if (auto d = weak.lock())
            d->onTouch = std::move(onTouch);
    };
    figure.dispose = [weak] {
        if (auto d = weak.lock())
            d->dispose();
    };
}

}

BattleFigure BattleFigure::of(const std::shared_ptr<HeroDisplay>& hero)
{
    // updateItems and playAppear stay empty for the hero. Calling an empty std::function throws,
    // so test the slot first, as idle does.
    BattleFigure figure;
    connectCommon(figure, hero);
    std::weak_ptr<HeroDisplay> weak = hero;
    figure.runAway = [weak](Callback onDone) {
        // Unlike the common operations this one has a waiting caller, so onDone runs even when the
        // hero is already gone.
        if (auto h = weak.lock())
            h->runAway(std::move(onDone));
        else if (onDone)
            onDone();
    };
    return figure;
}

BattleFigure BattleFigure::of(const std::shared_ptr<MonsterDisplay>& monster)
{
    // runAway stays empty for a monster.
    BattleFigure figure;
    connectCommon(figure, monster);
    std::weak_ptr<MonsterDisplay> weak = monster;
    figure.updateItems = [weak] {
        if (auto m = weak.lock())
            m->updateItems();
    };
    figure.playAppear = [weak] {
        if (auto m = weak.lock())
            m->playAppear();
    };
    return figure;
}
