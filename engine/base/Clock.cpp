/*
 * Derives the wall clock from the system or from the frames' sum, according to the mode.
 */
#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

Seconds Clock::wall() const {
    using namespace std::chrono;
    if (m_mode == Mode::Real) {
        return duration<Seconds>(system_clock::now().time_since_epoch()).count();
    }
    constexpr auto kManualStart = sys_days(2026y / June / 17) + 12h;
    // With 90 s of frames this gives 12:01:30 UTC; the tolerance keeps a sum just short of a whole
    // second from being truncated to the one before.
    return duration<Seconds>(kManualStart.time_since_epoch()).count() + m_now + kTimeTolerance;
}

std::tm Clock::localTime() const {
    const auto seconds = static_cast<std::time_t>(wall());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace engine
