#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace servers {

/// A few threads for work that would otherwise hold up every room: the work gets its own copies of what it
/// reads, and its result comes back through a future that the room takes up on its own thread.
class Workers {
public:
    /// The servers' one set, started when first used.
    static Workers& shared();

    explicit Workers(unsigned threads);
    ~Workers();

    /// From now on each job is done at once on the thread that hands it in, or again on the workers: for a
    /// test that steps the rooms' clock by hand and must see every decision ready when the clock says.
    void runInline(bool isInline = true) { m_inline = isInline; }

    /// `done`, if given, is called by deliver() once the result is ready, so that the room need not look
    /// for it; done in place, it is called before run() returns.
    template <typename Work>
    std::future<std::invoke_result_t<Work>> run(Work work, std::function<void()> done = {}) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        if (m_inline) {
            (*task)();
            if (done) {
                done();
            }
        } else {
            post([task] { (*task)(); }, std::move(done));
        }
        return result;
    }

    /// `wake` is called on a worker whenever a job with a `done` has finished, for the rooms' thread to call
    /// deliver().
    void onFinished(std::function<void()> wake);
    /// Calls the `done` of each job finished since, on the calling thread.
    void deliver();

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void post(std::function<void()> work, std::function<void()> done);
    void work(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<Job> m_jobs;
    std::mutex m_finishedMutex;
    std::vector<std::function<void()>> m_finished;
    std::function<void()> m_onFinished;
    std::vector<std::jthread> m_threads;
    std::atomic<bool> m_inline = false;
};

} // namespace servers
