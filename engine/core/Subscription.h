/*
 * Holds a disconnect function and runs it at most once, on reset, on destruction or when another
 * subscription is moved in.
 */
#pragma once
#include <functional>
#include <utility>

namespace engine {

// Keeps one listener connected exactly as long as it lives.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    // A moved-from std::function may still hold its target; the exchange surely empties it, so
    // only the new owner disconnects.
    Subscription(Subscription&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset()
    {
        // Emptied before the call, so a disconnect that leads back here finds nothing to run.
        if (auto fn = std::exchange(_disconnect, {}))
            fn();
    }
    bool isConnected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

}
