#pragma once
#include "engine/core/EventDispatcher.h"

#include <string>

// What the game asks of advertising: the banner at the bottom of the screen and the
// rewarded video. The rest of the game holds only this interface (Game's advertisment).
class IAdverisment {
public:
    static inline const std::string V4VC_EVENT = "V4VC_EVENT";

    virtual ~IAdverisment() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A hint that a screen switch starts (true) or ends (false).
    virtual void setPositionCenter(bool centre) = 0;
    virtual void setSuspended(bool suspended) = 0;
    virtual void showVideoAd() = 0;
    // Sends V4VC_EVENT after a rewarded view; null when there is none, so check first.
    virtual engine::EventDispatcher* eventDispatcher() = 0;
    virtual unsigned lastV4VCAmount() const = 0;
    virtual bool videoEnabled() const = 0;
};
