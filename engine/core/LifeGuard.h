#pragma once
#include <memory>
#include <utility>

namespace engine {

// Ties delayed callbacks (timers, posted events, completion callbacks) to the life of
// the object that made them: a callback wrapped by `wrap` does nothing once the guard is
// gone or revoked. Hold it as the owner's last member, so it goes first; an owner whose
// destructor does work that may fire callbacks revokes it on the destructor's first line.
// A copy guards its own owner, never the original's.
class LifeGuard {
public:
    LifeGuard() = default;
    LifeGuard(const LifeGuard&) {}
    LifeGuard& operator=(const LifeGuard&) { return *this; }

    template <class Fn>
    auto wrap(Fn fn) const
    {
        return [weak = std::weak_ptr<const char>(_token), fn = std::move(fn)](auto&&... args) mutable {
            if (!weak.expired())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // The same, but once the guard is gone `whenGone` runs instead, with the same
    // arguments: it releases what the late call brings (a texture that arrived).
    template <class Fn, class Gone>
    auto wrap(Fn fn, Gone whenGone) const
    {
        return [weak = std::weak_ptr<const char>(_token), fn = std::move(fn), whenGone = std::move(whenGone)](
                   auto&&... args) mutable {
            if (!weak.expired())
                fn(std::forward<decltype(args)>(args)...);
            else
                whenGone(std::forward<decltype(args)>(args)...);
        };
    }

    // A check for a chain of callbacks that tests the guard at several of its steps.
    class Watch {
    public:
        bool expired() const { return _token.expired(); }

    private:
        friend class LifeGuard;
        explicit Watch(std::weak_ptr<const char> token) : _token(std::move(token)) {}
        std::weak_ptr<const char> _token;
    };
    Watch watch() const { return Watch(_token); }

    // For good: every callback wrapped, before or after, does nothing from now on (a
    // disposed owner, or the first line of a destructor).
    void revoke() { _token.reset(); }
    bool isRevoked() const { return !_token; }

private:
    std::shared_ptr<const char> _token = std::make_shared<const char>('\0');
};

}
