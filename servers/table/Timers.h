#pragma once

#include "QDCore/QDTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace servers {

/// Names a delayed call. 0 names none.
using TimerId = u64;

/// Delayed calls on a clock that the owner advances. Calls that are due together run in the order they were
/// made.
///
/// Queues may hang from one at the top, which keeps the clock for all of them: each asks the top to wake it
/// when its first call is due, so that advancing the top costs the calls that fall due and not the number of
/// queues.
class Timers {
public:
    Timers() = default;
    /// Goes by the parent's clock. The parent must outlive it.
    explicit Timers(Timers* parent) : m_parent(parent) {}
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    TimerId after(Seconds delay, std::function<void()> call);

    /// Does nothing for a call that has run or was cancelled.
    void cancel(TimerId id);
    void cancelAll();

    /// Runs every call that falls due within `elapsed`, each at its own time, those that they add included.
    /// Only for a queue without a parent. With `most`, it runs no more calls than that and says whether it
    /// has caught up: if not, the clock stands at the last call's time, and the next advance runs the rest
    /// before the time that it adds.
    bool advance(Seconds elapsed, std::size_t most = SIZE_MAX);

    Seconds now() const { return m_parent ? m_parent->now() : m_now; }

    /// When the first call is due.
    std::optional<Seconds> nextDue() const;

private:
    using Key = std::pair<Seconds, TimerId>; ///< Due when, and made in which order.

    /// Runs what is due by now, then asks the parent to wake it for the rest.
    void runDue();
    void askToBeWoken();

    std::map<Key, std::function<void()>> m_pending;
    std::unordered_map<TimerId, Seconds> m_dueTimes;
    Seconds m_now = 0;
    Seconds m_end = 0; ///< Where the clock goes once the calls due by then have run.
    TimerId m_lastId = 0;

    Timers* m_parent = nullptr;
    TimerId m_wakeUp = 0; ///< In the parent.
    Seconds m_wakeTime = 0;
    bool m_isRunning = false;
};

} // namespace servers
