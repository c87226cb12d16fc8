/*
 * Hands the shared slider base its pictures and the change callback, adding no behaviour.
 */
#include "objects/pause/Trackbar.h"

namespace objects::pause {

Trackbar::Trackbar(OnChange onChange)
    : TrackbarBase(Look{std::nullopt, std::nullopt, "controls/volume_bar", "", "controls/volume_anchor", -5, 302.2f},
        std::move(onChange))
{
}

}
