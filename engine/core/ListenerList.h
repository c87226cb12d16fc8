#pragma once
#include "engine/core/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Listeners grouped by event type, shared by the model's dispatchers and the display
// tree. A listener stays until its Subscription ends or the list is cleared; either
// releases its closure at once, so a closure that holds its owner cannot keep it alive.
// A listener removed while an event runs is not called again, one added is called from
// the next event on, and the list may die before its subscriptions.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() : _registry(std::make_shared<Registry>()) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() { clear(); }

    Subscription add(const std::string& type, Listener listener);

    // Calls `visit(listener)` for each listener of `type` connected when the call starts
    // and still connected when its turn comes; stops when `visit` answers false. Each call
    // runs through its own reference to the closure, so a listener may dispose the very
    // object (and list) it listens to.
    template <class Visit>
    void forEach(const std::string& type, Visit&& visit) const;

    bool has(const std::string& type) const;
    // Drops every listener and its closure.
    void clear();

private:
    struct Entry {
        std::shared_ptr<Listener> listener;  // null once removed
    };
    struct Registry {
        std::map<std::string, std::vector<std::shared_ptr<Entry>>> byType;
    };
    std::shared_ptr<Registry> _registry;
};

template <class... Args>
Subscription ListenerList<Args...>::add(const std::string& type, Listener listener)
{
    auto entry = std::make_shared<Entry>(Entry{std::make_shared<Listener>(std::move(listener))});
    _registry->byType[type].push_back(entry);
    std::weak_ptr<Registry> weakRegistry = _registry;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weakRegistry, weakEntry, type] {
        auto entry = weakEntry.lock();
        if (!entry)
            return;
        // The closure dies last, once the lists are whole again: its captures may
        // end subscriptions of their own.
        auto dropped = std::exchange(entry->listener, nullptr);
        auto registry = weakRegistry.lock();
        if (!registry)
            return;
        auto it = registry->byType.find(type);
        if (it == registry->byType.end())
            return;
        auto& list = it->second;
        std::erase(list, entry);
        if (list.empty())
            registry->byType.erase(it);
    });
}

template <class... Args>
template <class Visit>
void ListenerList<Args...>::forEach(const std::string& type, Visit&& visit) const
{
    auto registry = _registry;  // a listener may destroy the list's owner
    auto it = registry->byType.find(type);
    if (it == registry->byType.end())
        return;
    const auto snapshot = it->second;  // a listener may add or remove listeners
    for (const auto& entry : snapshot) {
        auto listener = entry->listener;
        if (!listener)
            continue;
        if (!visit(*listener))
            return;
    }
}

template <class... Args>
bool ListenerList<Args...>::has(const std::string& type) const
{
    // Most display objects listen to nothing: the frame's broadcast asks every one of them.
    if (_registry->byType.empty())
        return false;
    auto it = _registry->byType.find(type);
    return it != _registry->byType.end() && !it->second.empty();
}

template <class... Args>
void ListenerList<Args...>::clear()
{
    // Emptied before any closure dies, for the same reason as in a single removal.
    auto byType = std::exchange(_registry->byType, {});
    std::vector<std::shared_ptr<Listener>> dropped;
    for (auto& [type, list] : byType)
        for (auto& entry : list)
            if (entry->listener)
                dropped.push_back(std::exchange(entry->listener, nullptr));
}

}
