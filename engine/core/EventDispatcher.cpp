/*
 * Passes each named event to the ListenerList, which owns the closures and copes with listeners
 * that add, remove or destroy things during the call.
 */
#include "engine/core/EventDispatcher.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

Subscription EventDispatcher::addEventListener(const std::string& type, Listener listener)
{
    return _listeners.add(type, std::move(listener));
}

void EventDispatcher::dispatchEvent(const std::string& type, const std::any& data)
{
    _listeners.forEach(type, [&data](const Listener& listener) {
        listener(data);
        // True keeps the walk going: a listener has no answer with which to end it.
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    return _listeners.has(type);
}

void EventDispatcher::removeAllListeners()
{
    _listeners.clear();
}

}
