/*
 * Fixes this slider's look and hands the callback to TrackbarBase.
 */
#include "objects/shop/Trackbar.h"

namespace objects::shop {

Trackbar::Trackbar(OnChange onChange)
    : TrackbarBase(Look{0.0, 0x726D4E, "", "controls/bar_ramka", "controls/bar_begunok", 0, 277.5f}, std::move(onChange))
{
}

}
