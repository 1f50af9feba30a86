#include "servers/table/Workers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace servers {
namespace {

/// Below the rooms' thread, which the kernel then lets run first whenever both want one processor, so that
/// the rooms answer their persons before the computers think; at 3 a worker still weighs half as much as
/// the rooms' thread, so that the computers keep up on a busy host. At 10, a tenth, they fell behind.
constexpr int kWorkerNice = 3;

} // namespace

Workers& Workers::shared() {
    static Workers workers(std::clamp(std::thread::hardware_concurrency() / 4, 1U, 4U));
    return workers;
}

Workers::Workers(unsigned threads) {
    for (unsigned count = 0; count < threads; ++count) {
        m_threads.emplace_back([this](std::stop_token stop) { work(stop); });
    }
}

Workers::~Workers() {
    for (std::jthread& thread : m_threads) {
        thread.request_stop();
    }
    m_wake.notify_all();
    m_threads.clear(); // joins them before the queue goes
}

void Workers::onFinished(std::function<void()> wake) {
    const std::scoped_lock lock(m_finishedMutex);
    m_onFinished = std::move(wake);
}

void Workers::deliver() {
    std::vector<std::function<void()>> finished;
    {
        const std::scoped_lock lock(m_finishedMutex);
        finished.swap(m_finished);
    }
    for (const std::function<void()>& done : finished) {
        done();
    }
}

void Workers::post(std::function<void()> work, std::function<void()> done) {
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back({std::move(work), std::move(done)});
    }
    m_wake.notify_one();
}

void Workers::work(std::stop_token stop) {
    // Raising a thread's own nice value needs no right; failing, it runs as it is.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return !m_jobs.empty(); })) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job.work();
        if (job.done) {
            const std::scoped_lock lock(m_finishedMutex);
            m_finished.push_back(std::move(job.done));
            if (m_onFinished) {
                m_onFinished();
            }
        }
    }
}

} // namespace servers
