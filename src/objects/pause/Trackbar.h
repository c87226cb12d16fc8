#pragma once
#include "objects/TrackbarBase.h"

namespace objects::pause {

// The settings popup's volume slider: a picture fill and no frame. It has no first
// value: the popup sets one before showing it.
class Trackbar : public TrackbarBase {
public:
    explicit Trackbar(OnChange onChange = {});
};

}
