#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

// A slider of a value from 0 to 1: a knob that slides along a bar over a fill that is
// clipped just right of the knob. Nothing is drawn or reported before the slider is
// first on the stage; from then on every change of the value calls back. The shop's
// amount popup and the settings popup's volume sliders are its two variants.
class TrackbarBase : public SpriteAddedToStage {
public:
    using OnChange = std::function<void(double value)>;

    struct Look {
        std::optional<double> firstValue;
        // A flat rectangle of this colour, or the picture `fillTexture`.
        std::optional<uint32_t> fillColour;
        std::string fillTexture;
        std::string frameTexture;  // drawn over the fill; empty: none
        std::string knobTexture;
        float minX;
        float maxX;
    };

    TrackbarBase(Look look, OnChange onChange);

    double value() const { return _value; }
    // An equal value does nothing.
    void setValue(double value);

    // (1 - v) * minX + v * maxX
    float knobPosition(double value) const;
    float minX() const { return _look.minX; }
    float maxX() const { return _look.maxX; }
    bool isDragging() const { return _dragging; }
    const std::shared_ptr<engine::display::Button>& knob() const { return _knob; }
    float fillClipWidth() const { return _fillClipWidth; }

    void onAddedToStage() override;

private:
    void redraw();
    void onTouch(engine::display::TouchEvent& event);

    Look _look;
    OnChange _onChange;
    double _value = std::numeric_limits<double>::quiet_NaN();
    bool _shown = false;
    bool _dragging = false;
    float _dragStartStageX = 0;
    float _dragStartKnobX = 0;
    float _fillClipWidth = 0;
    float _fillHeight = 0;
    std::shared_ptr<engine::display::Sprite> _fill;
    std::shared_ptr<engine::display::Button> _knob;
    engine::Subscription _touchListener;
};
