#pragma once
#include "engine/core/ListenerList.h"
#include "engine/core/Subscription.h"

#include <any>
#include <functional>
#include <string>

namespace engine {

// Named events carrying one data object. Listeners are held by the dispatcher and
// removed by their Subscription; one removed while an event runs is not called again.
// The dispatcher may die before its subscriptions: they then disconnect nothing.
// `removeAllListeners` releases the closures at once (see ListenerList).
class EventDispatcher {
public:
    using Listener = ListenerList<const std::any&>::Listener;

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    Subscription addEventListener(const std::string& type, Listener listener);
    void dispatchEvent(const std::string& type, const std::any& data = {});
    bool hasEventListener(const std::string& type) const;
    void removeAllListeners();

private:
    ListenerList<const std::any&> _listeners;
};

}
