#pragma once

#include "engine/base/Clock.h"

#include <functional>
#include <memory>
#include <mutex>

namespace engine {

/// A scheduled call. It runs as long as this object is kept: destroying it, assigning to it or `stop` cancels
/// the call, also from inside the call itself.
class [[nodiscard]] Timer {
public:
    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { stop(); }

    void stop();
    bool isRunning() const;

private:
    friend class Scheduler;
    struct Task;

    std::shared_ptr<Task> m_task;
};

/// Runs calls on the main thread, in the order in which they were scheduled. Only `post` may be used from
/// other threads.
class Scheduler {
public:
    using Call = std::function<void()>;

    explicit Scheduler(const Clock& clock) : m_clock(clock) {}
    /// Its timers stop, and let go of their calls.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Timer everyFrame(std::function<void(Seconds elapsed)> call);

    /// Calls after each `interval`; several times in a frame that is longer than the interval.
    Timer every(Seconds interval, Call call);

    Timer after(Seconds delay, Call call);

    /// Calls once, in the next frame.
    void post(Call call);

    /// Runs what is due, now that the clock has moved on by `elapsed`.
    void update(Seconds elapsed);

    const Clock& clock() const { return m_clock; }
    std::size_t timerCount() const;

private:
    Timer start(Timer::Task task);
    void runPosted();

    const Clock& m_clock;
    std::vector<std::weak_ptr<Timer::Task>> m_tasks;
    std::mutex m_postedMutex;
    std::vector<Call> m_posted;
};

} // namespace engine
