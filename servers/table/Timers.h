#pragma once

#include "QDCore/QDTypes.h"

#include <functional>
#include <vector>

namespace servers {

/// Names a delayed call. 0 names none.
using TimerId = u64;

/// Delayed calls on a clock that the owner advances. Calls that are due together run in the order they were
/// made.
class Timers {
public:
    TimerId after(Seconds delay, std::function<void()> call);

    /// Does nothing for a call that has run or was cancelled.
    void cancel(TimerId id);
    void cancelAll() { m_pending.clear(); }

    /// Runs every call that falls due within `elapsed`, each at its own time, those that they add included.
    void advance(Seconds elapsed);

    Seconds now() const { return m_now; }

private:
    struct Timer {
        TimerId id;
        Seconds due;
        std::function<void()> call;
    };

    std::vector<Timer> m_pending;
    Seconds m_now = 0;
    TimerId m_lastId = 0;
};

} // namespace servers
