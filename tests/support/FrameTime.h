#pragma once

#include <chrono>
#include <ctime>

namespace test {

/// How long a piece of work keeps the calling thread busy. It counts the thread's processor time, which the
/// machine's other work does not stretch, beside the time on the wall.
class FrameTime {
public:
    using Duration = std::chrono::nanoseconds;

    FrameTime() : m_busyAtStart(busy()), m_wallAtStart(std::chrono::steady_clock::now()) {}

    Duration busyFor() const { return busy() - m_busyAtStart; }
    Duration wallFor() const { return std::chrono::steady_clock::now() - m_wallAtStart; }

private:
    static Duration busy() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + Duration(now.tv_nsec);
    }

    Duration m_busyAtStart;
    std::chrono::steady_clock::time_point m_wallAtStart;
};

} // namespace test
