#include "servers/table/Timers.h"

#include <algorithm>

namespace servers {

TimerId Timers::after(Seconds delay, std::function<void()> call) {
    const Seconds due = m_now + delay;
    m_pending.insert(std::ranges::upper_bound(m_pending, due, {}, &Timer::due),
                     {++m_lastId, due, std::move(call)});
    return m_lastId;
}

void Timers::cancel(TimerId id) {
    std::erase_if(m_pending, [id](const Timer& timer) { return timer.id == id; });
}

void Timers::advance(Seconds elapsed) {
    const Seconds end = m_now + elapsed;
    while (!m_pending.empty() && m_pending.front().due <= end) {
        const Timer timer = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        m_now = timer.due;
        timer.call();
    }
    m_now = end;
}

} // namespace servers
