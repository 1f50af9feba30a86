/*
 * Keeps timed calls and runs them once a frame. Each task is owned by its timer, while the
 * scheduler holds weak pointers, so dropping the timer drops the call. An update first runs the
 * posted calls, then the due tasks, and last sweeps out those that are stopped or gone.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

struct Timer::Task {
    enum class Pace { EveryFrame, Repeating, Once };

    Pace pace;
    std::function<void(Seconds)> call;
    Seconds interval = 0;
    Seconds due = 0;
    bool stopped = false;

    void run(Seconds now, Seconds elapsed) {
        if (pace == Pace::EveryFrame) {
            call(elapsed);
            return;
        }
        while (!stopped && due <= now + kTimeTolerance) {
            // Stepping from the due time, not from now, keeps the beat from drifting: with
            // interval 0.1 and due 0.1, a frame ending at 0.35 calls three times and leaves 0.4
            // due.
            due += interval;
            // Set before the call, so that a one-time timer already reads as not running inside
            // it.
            stopped = pace == Pace::Once;
            call(interval);
        }
    }
};

Timer& Timer::operator=(Timer&& other) noexcept {
    stop();
    m_task = std::move(other.m_task);
    return *this;
}

void Timer::stop() {
    if (const auto task = std::move(m_task)) {
        task->stopped = true;
    }
}

bool Timer::isRunning() const {
    return m_task && !m_task->stopped;
}

Scheduler::~Scheduler() {
    for (const auto& entry : m_tasks) {
        if (const auto task = entry.lock()) {
            task->stopped = true;
            // Timers may outlive the scheduler, and would otherwise keep alive what the call
            // captured.
            task->call = nullptr;
        }
    }
}

Timer Scheduler::everyFrame(std::function<void(Seconds)> call) {
    return start({Timer::Task::Pace::EveryFrame, std::move(call)});
}

Timer Scheduler::every(Seconds interval, Call call) {
    // An interval of zero would never move the due time on, and the loop in `run` would not end.
    constexpr Seconds kShortestInterval = 0.001;
    return start({Timer::Task::Pace::Repeating, [call = std::move(call)](Seconds) { call(); },
                  std::max(interval, kShortestInterval)});
}

Timer Scheduler::after(Seconds delay, Call call) {
    return start({Timer::Task::Pace::Once, [call = std::move(call)](Seconds) { call(); }, delay});
}

Timer Scheduler::start(Timer::Task task) {
    task.due = m_clock.now() + task.interval;
    Timer timer;
    timer.m_task = std::make_shared<Timer::Task>(std::move(task));
    m_tasks.push_back(timer.m_task);
    return timer;
}

void Scheduler::post(Call call) {
    const std::lock_guard lock(m_postedMutex);
    m_posted.push_back(std::move(call));
}

void Scheduler::update(Seconds elapsed) {
    runPosted();
    // By index, because a call may start timers; those wait for the next frame.
    for (std::size_t index = 0, count = m_tasks.size(); index < count; ++index) {
        // The lock keeps the task alive while it runs, even if its call destroys the timer.
        if (const auto task = m_tasks[index].lock()) {
            task->run(m_clock.now(), elapsed);
        }
    }
    std::erase_if(m_tasks, [](const auto& task) { return task.expired() || task.lock()->stopped; });
}

void Scheduler::runPosted() {
    std::vector<Call> calls;
    {
        // The mutex is held only for the swap, so a posted call can post again without deadlock;
        // that one runs in the next update.
        const std::lock_guard lock(m_postedMutex);
        calls.swap(m_posted);
    }
    for (const Call& call : calls) {
        call();
    }
}

std::size_t Scheduler::timerCount() const {
    return std::ranges::count_if(m_tasks, [](const auto& task) { return !task.expired(); });
}

} // namespace engine
