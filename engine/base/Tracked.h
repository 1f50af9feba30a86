#pragma once

#include "QDCore/QDTypes.h"

#include <utility>

namespace engine {

/// Tells whether a Tracked object still exists. It is a plain number, so it can travel through a byte queue.
class WeakHandle {
public:
    WeakHandle() = default;
    bool isAlive() const;

private:
    friend class Tracked;
    explicit WeakHandle(u64 id) : m_id(id) {}

    u64 m_id = 0;
};

/// Base of an object whose callbacks can outlive it. It is destroyed, and its guarded callbacks are called,
/// on the main thread.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    WeakHandle weakHandle() const;

    /// `callback`, made to do nothing once this object is gone: `request(guard([this](Reply reply) {...}))`.
    template <typename Callback>
    auto guard(Callback callback) const {
        return [owner = weakHandle(), callback = std::move(callback)](auto&&... arguments) {
            if (owner.isAlive()) {
                callback(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

protected:
    ~Tracked();

private:
    mutable u64 m_id = 0; ///< Given out on first use: most objects never need one.
};

} // namespace engine
