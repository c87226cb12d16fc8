/*
 * Builds an event by moving its type text and data in.
 */
#include "engine/display/Event.h"

namespace engine::display {

Event::Event(std::string type, bool bubbles, std::any data)
    : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data))
{
}

}
