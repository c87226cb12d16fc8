#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() : _registry(std::make_shared<Registry>()) {}

EventDispatcher::~EventDispatcher() = default;

Subscription EventDispatcher::addEventListener(const std::string& type, Listener listener)
{
    auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
    _registry->byType[type].push_back(entry);
    std::weak_ptr<Registry> weakRegistry = _registry;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([weakRegistry, weakEntry, type] {
        auto entry = weakEntry.lock();
        if (entry)
            entry->removed = true;
        auto registry = weakRegistry.lock();
        if (!registry || !entry)
            return;
        auto it = registry->byType.find(type);
        if (it == registry->byType.end())
            return;
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        if (list.empty())
            registry->byType.erase(it);
    });
}

void EventDispatcher::dispatchEvent(const std::string& type, const std::any& data)
{
    auto registry = _registry;  // a listener may destroy this dispatcher
    auto it = registry->byType.find(type);
    if (it == registry->byType.end())
        return;
    auto snapshot = it->second;
    for (const auto& entry : snapshot) {
        if (!entry->removed)
            entry->listener(data);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    auto it = _registry->byType.find(type);
    return it != _registry->byType.end() && !it->second.empty();
}

void EventDispatcher::removeAllListeners()
{
    for (auto& [type, list] : _registry->byType)
        for (auto& entry : list)
            entry->removed = true;
    _registry->byType.clear();
}

}
