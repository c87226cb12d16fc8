#pragma once
#include "objects/TrackbarBase.h"

namespace objects::shop {

// The amount popup's slider: a flat fill under the frame picture, starting at 0.
class Trackbar : public TrackbarBase {
public:
    explicit Trackbar(OnChange onChange = {});
};

}
