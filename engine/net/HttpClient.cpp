/*
 * Sends web requests on one worker thread and answers them through the scheduler. `send` queues a
 * request and wakes the worker, which moves it into libcurl's multi handle, drives the transfers
 * and posts each callback with its response. The waiting list and the count in flight are shared
 * under a mutex, while the running list is the worker's alone until it is joined. The thread and
 * libcurl come only with the first request.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Scheduler.h"
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <thread>

namespace engine {

/// Callbacks only pass through the worker thread: they are never copied or destroyed there, so they may hold
/// whatever belongs to the main thread. The worker loads libcurl before its first transfer.
class HttpClient::Worker {
public:
    Worker(Scheduler& scheduler, std::string library)
        : m_scheduler(scheduler), m_library(std::move(library)) {
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    ~Worker() {
        // The stop is requested before the wake-up; the other way round, the worker could go back
        // to sleep for up to a minute. Requests still unfinished are dropped without their
        // callbacks being called.
        m_thread.request_stop();
        wake();
        m_thread.join();
        // The worker has ended, so its list can be read here. Handles leave the multi handle
        // before the members that own them are destroyed.
        for (const Job& job : m_running) {
            m_curl->multi_remove_handle(m_multi.get(), job.transfer->handle());
        }
    }

    void add(const HttpRequest& request, Callback callback) {
        const std::lock_guard lock(m_mutex);
        // Tested under the lock that `start` holds when it fails the waiting requests, so none can
        // slip in between and stay unanswered.
        if (m_isBroken) {
            fail(std::move(callback));
            return;
        }
        m_waiting.emplace_back(request, std::move(callback));
        ++m_inFlight;
        // Until the multi handle exists there is nothing to wake: the worker looks at the waiting
        // list before its first sleep.
        if (m_multi) {
            m_curl->multi_wakeup(m_multi.get());
        }
    }

    bool waitUntilIdle(Seconds patience) {
        std::unique_lock lock(m_mutex);
        // Idle means that every response has been posted, not that its callback has run.
        return m_finished.wait_for(lock, std::chrono::duration<Seconds>(patience),
                                   [this] { return m_inFlight == 0; });
    }

private:
    struct Job {
        Job(const HttpRequest& request, Callback callback)
            : request(request), callback(std::move(callback)) {}

        HttpRequest request;
        Callback callback;
        std::optional<HttpTransfer> transfer; ///< Made on the worker thread, once libcurl is loaded.
    };

    void run(const std::stop_token& stop) {
        if (!start()) {
            return;
        }
        constexpr int kLongestSleepMs = 60'000; // libcurl wakes sooner whenever a transfer needs it
        while (!stop.stop_requested()) {
            startWaiting();
            int count = 0;
            // Does not block; it moves every transfer on as far as it can go now. `count` is only
            // there because libcurl asks for it.
            m_curl->multi_perform(m_multi.get(), &count);
            while (const CURLMsg* done = m_curl->multi_info_read(m_multi.get(), &count)) {
                // Both values are read before the call, as removing the handle inside `finish`
                // invalidates the message.
                finish(done->easy_handle, done->data.result);
            }
            // A wake-up sent while the worker is busy is not lost: libcurl makes the next poll
            // return at once.
            m_curl->multi_poll(m_multi.get(), nullptr, 0, kLongestSleepMs, nullptr);
        }
    }

    /// Loads libcurl; false, having failed every request, when it cannot.
    bool start() {
        const Curl* curl = loadCurl(m_library.c_str());
        const std::lock_guard lock(m_mutex);
        if (!curl) {
            m_isBroken = true;
            for (Job& job : m_waiting) {
                fail(std::move(job.callback));
            }
            m_waiting.clear();
            m_inFlight = 0;
            m_finished.notify_all();
            return false;
        }
        m_curl = curl;
        m_cookies = {curl->share_init(), {curl}};
        // All requests share their cookies, so one set by a response goes along with later
        // requests. The share needs no lock functions, since its transfers run on one thread.
        curl->share_setopt(m_cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        m_multi = {curl->multi_init(), {curl}};
        return true;
    }

    void wake() {
        const std::lock_guard lock(m_mutex);
        if (m_multi) {
            m_curl->multi_wakeup(m_multi.get());
        }
    }

    /// Answers a request that cannot be made, in a later frame.
    void fail(Callback callback) {
        m_scheduler.post([callback = std::move(callback), library = m_library] {
            callback({.error = "No web request can be made without " + library});
        });
    }

    void startWaiting() {
        const std::lock_guard lock(m_mutex);
        for (Job& job : m_waiting) {
            // Built inside the list node, and the splice below only relinks nodes, so no job
            // changes its address once its transfer exists.
            job.transfer.emplace(*m_curl, job.request);
            m_curl->easy_setopt(job.transfer->handle(), CURLOPT_SHARE, m_cookies.get());
            m_curl->multi_add_handle(m_multi.get(), job.transfer->handle());
        }
        m_running.splice(m_running.end(), m_waiting);
    }

    void finish(CURL* handle, CURLcode result) {
        // The handle must belong to a running job; the result is used without a test.
        const auto job =
            std::ranges::find(m_running, handle, [](Job& each) { return each.transfer->handle(); });
        // Comes before the erase below, which destroys the transfer and its handle.
        m_curl->multi_remove_handle(m_multi.get(), handle);
        m_scheduler.post([callback = std::move(job->callback), response = job->transfer->finish(result)] {
            callback(response);
        });
        m_running.erase(job);
        const std::lock_guard lock(m_mutex);
        // Counted down only after the response was posted, or `waitUntilIdle` could return with an
        // answer still missing.
        --m_inFlight;
        m_finished.notify_all();
    }

    Scheduler& m_scheduler;
    const std::string m_library;

    std::mutex m_mutex; ///< Guards the members below up to m_finished; the worker sets the first three.
    const Curl* m_curl = nullptr;
    CurlPointer<CURLSH, &Curl::share_cleanup> m_cookies;
    CurlPointer<CURLM, &Curl::multi_cleanup> m_multi;
    bool m_isBroken = false; ///< libcurl could not be loaded.
    std::list<Job> m_waiting;
    int m_inFlight = 0;
    std::condition_variable m_finished;

    std::list<Job>
        m_running; ///< The worker thread's alone; it goes before the handles that its transfers use.
    std::jthread m_thread;
};

HttpClient::HttpClient(Scheduler& scheduler, std::string curlLibrary)
    : m_scheduler(scheduler), m_curlLibrary(std::move(curlLibrary)) {}

// Defaulted here, where `Worker` is a complete type and can be deleted.
HttpClient::~HttpClient() = default;

void HttpClient::send(const HttpRequest& request, Callback callback) {
    // The worker is made without a lock, so requests are to be sent from one thread.
    if (!m_worker) {
        m_worker = std::make_unique<Worker>(m_scheduler, m_curlLibrary);
    }
    m_worker->add(request, std::move(callback));
}

bool HttpClient::waitUntilIdle(Seconds patience) {
    return !m_worker || m_worker->waitUntilIdle(patience);
}

std::string HttpClient::escape(std::string_view text) {
    // As libcurl escapes, without loading it on the main thread, where a sign-in escapes its query.
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char each : text) {
        // Made unsigned, because a negative char would give an index outside `kDigits`.
        const auto byte = static_cast<unsigned char>(each);
        const bool isUnreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                  (byte >= '0' && byte <= '9') ||
                                  std::string_view("-._~").find(each) != std::string_view::npos;
        if (isUnreserved) {
            escaped += each;
        } else {
            escaped += '%';
            // A space, 0x20, becomes "%20". A UTF-8 character is escaped byte by byte, so C3 A9
            // becomes "%C3%A9".
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 0xF];
        }
    }
    return escaped;
}

std::string HttpClient::resolve(const std::string& base, const std::string& reference) {
    const Curl* curl = loadCurl(kCurlLibrary);
    if (!curl) {
        return {};
    }
    const CurlPointer<CURLU, &Curl::url_cleanup> url(curl->url(), {curl});
    char* text = nullptr;
    // A second URL set on the same handle is resolved against the first: the path /a/b with the
    // reference c gives /a/c. The order matters, and any failure gives an empty string.
    if (curl->url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl->url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK ||
        curl->url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
        return {};
    }
    // libcurl allocated the text, so its own `free` releases it, after the return value has been
    // copied from it.
    const CurlPointer<char, &Curl::free> owned(text, {curl});
    return text;
}

} // namespace engine
