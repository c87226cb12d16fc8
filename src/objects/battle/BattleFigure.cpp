#include "objects/battle/BattleFigure.h"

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
