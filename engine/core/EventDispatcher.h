#pragma once
#include "engine/core/Subscription.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named events carrying one data object. Listeners are held by the dispatcher and
// removed by their Subscription; one removed while an event runs is not called again.
// The dispatcher may die before its subscriptions: they then disconnect nothing.
class EventDispatcher {
public:
    using Listener = std::function<void(const std::any& data)>;

    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    Subscription addEventListener(const std::string& type, Listener listener);
    void dispatchEvent(const std::string& type, const std::any& data = {});
    bool hasEventListener(const std::string& type) const;
    void removeAllListeners();

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    struct Registry {
        std::map<std::string, std::vector<std::shared_ptr<Entry>>> byType;
    };
    std::shared_ptr<Registry> _registry;
};

}
