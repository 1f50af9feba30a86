/*
 * Runs delayed calls in order of due time, then of id. A queue without a parent is driven by
 * advance(); one with a parent keeps a single wake-up there for its earliest call, and runDue()
 * renews it after each run.
 */
#include "servers/table/Timers.h"

#include <utility>

namespace servers {

Timers::~Timers() {
    if (m_parent) {
        m_parent->cancel(m_wakeUp);
    }
}

TimerId Timers::after(Seconds delay, std::function<void()> call) {
    const Seconds due = now() + delay;
    m_pending.emplace(Key{due, ++m_lastId}, std::move(call));
    m_dueTimes.emplace(m_lastId, due);
    askToBeWoken();
    return m_lastId;
}

void Timers::cancel(TimerId id) {
    if (const auto found = m_dueTimes.find(id); found != m_dueTimes.end()) {
        m_pending.erase({found->second, id});
        m_dueTimes.erase(found);
    }
}

void Timers::cancelAll() {
    m_pending.clear();
    m_dueTimes.clear();
    if (m_parent) {
        m_parent->cancel(std::exchange(m_wakeUp, 0));
    }
}

std::optional<Seconds> Timers::nextDue() const {
    return m_pending.empty() ? std::nullopt : std::optional(m_pending.begin()->first.first);
}

bool Timers::advance(Seconds elapsed, std::size_t most) {
    m_end += elapsed;
    for (std::size_t calls = 0; !m_pending.empty() && m_pending.begin()->first.first <= m_end; ++calls) {
        if (calls == most) {
            return false;
        }
        const auto first = m_pending.begin();
        // The clock stands at the call's own time: within advance(10), a call due at 3 that adds
        // one after 2 gets it run at 5.
        m_now = first->first.first;
        // Taken out before it runs, since the call may add, cancel or clear entries.
        const std::function<void()> call = std::move(first->second);
        m_dueTimes.erase(first->first.second);
        m_pending.erase(first);
        call();
    }
    m_now = m_end;
    return true;
}

void Timers::runDue() {
    m_isRunning = true;
    while (!m_pending.empty() && m_pending.begin()->first.first <= now()) {
        const auto first = m_pending.begin();
        const std::function<void()> call = std::move(first->second);
        m_dueTimes.erase(first->first.second);
        m_pending.erase(first);
        call();
    }
    m_isRunning = false;
    askToBeWoken();
}

void Timers::askToBeWoken() {
    if (!m_parent || m_isRunning || m_pending.empty()) {
        return;
    }
    const Seconds due = m_pending.begin()->first.first;
    // An earlier wake-up still serves: finding nothing due, it asks again.
    if (m_wakeUp != 0 && m_wakeTime <= due) {
        return;
    }
    m_parent->cancel(m_wakeUp);
    m_wakeTime = due;
    m_wakeUp = m_parent->after(due - m_parent->now(), [this] {
        // Cleared first, or askToBeWoken() would take the spent wake-up for a pending one and
        // never ask again.
        m_wakeUp = 0;
        runDue();
    });
}

} // namespace servers
