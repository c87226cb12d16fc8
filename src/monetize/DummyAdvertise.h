#pragma once
#include "monetize/IAdverisment.h"

// The do-nothing ad layer of the developers' loading test: no banner, no video, no event.
class DummyAdvertise : public IAdverisment {
public:
    void show() override {}
    void hide() override {}
    void setPositionCenter(bool) override {}
    void setSuspended(bool) override {}
    void showVideoAd() override {}
    engine::EventDispatcher* eventDispatcher() override { return nullptr; }
    unsigned lastV4VCAmount() const override { return 0; }
    bool videoEnabled() const override { return false; }
};
