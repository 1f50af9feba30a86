#include "engine/net/HttpClient.h"

#include "engine/base/Scheduler.h"
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <thread>

namespace engine {

/// Callbacks only pass through the worker thread: they are never copied or destroyed there, so they may hold
/// whatever belongs to the main thread.
class HttpClient::Worker {
public:
    explicit Worker(Scheduler& scheduler) : m_scheduler(scheduler) {
        curl_share_setopt(m_cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    ~Worker() {
        m_thread.request_stop();
        curl_multi_wakeup(m_multi.get());
        m_thread.join();
        for (const Job& job : m_running) {
            curl_multi_remove_handle(m_multi.get(), job.transfer.handle());
        }
    }

    void add(const HttpRequest& request, Callback callback) {
        const std::lock_guard lock(m_mutex);
        m_waiting.emplace_back(request, std::move(callback));
        ++m_inFlight;
        curl_multi_wakeup(m_multi.get());
    }

    bool waitUntilIdle(Seconds patience) {
        std::unique_lock lock(m_mutex);
        return m_finished.wait_for(lock, std::chrono::duration<Seconds>(patience),
                                   [this] { return m_inFlight == 0; });
    }

private:
    struct Job {
        Job(const HttpRequest& request, Callback callback)
            : transfer(request), callback(std::move(callback)) {}

        HttpTransfer transfer;
        Callback callback;
    };

    void run(const std::stop_token& stop) {
        constexpr int kLongestSleepMs = 60'000; // libcurl wakes sooner whenever a transfer needs it
        while (!stop.stop_requested()) {
            startWaiting();
            int count = 0;
            curl_multi_perform(m_multi.get(), &count);
            while (const CURLMsg* done = curl_multi_info_read(m_multi.get(), &count)) {
                finish(done->easy_handle, done->data.result);
            }
            curl_multi_poll(m_multi.get(), nullptr, 0, kLongestSleepMs, nullptr);
        }
    }

    void startWaiting() {
        const std::lock_guard lock(m_mutex);
        for (const Job& job : m_waiting) {
            curl_easy_setopt(job.transfer.handle(), CURLOPT_SHARE, m_cookies.get());
            curl_multi_add_handle(m_multi.get(), job.transfer.handle());
        }
        m_running.splice(m_running.end(), m_waiting);
    }

    void finish(CURL* handle, CURLcode result) {
        const auto job =
            std::ranges::find(m_running, handle, [](Job& each) { return each.transfer.handle(); });
        curl_multi_remove_handle(m_multi.get(), handle);
        m_scheduler.post([callback = std::move(job->callback), response = job->transfer.finish(result)] {
            callback(response);
        });
        m_running.erase(job);
        const std::lock_guard lock(m_mutex);
        --m_inFlight;
        m_finished.notify_all();
    }

    Scheduler& m_scheduler;
    CurlPointer<CURLSH, curl_share_cleanup> m_cookies{curl_share_init()};
    CurlPointer<CURLM, curl_multi_cleanup> m_multi{curl_multi_init()};
    std::list<Job> m_running;

    std::mutex m_mutex; ///< Guards the two members below.
    std::list<Job> m_waiting;
    int m_inFlight = 0;
    std::condition_variable m_finished;
    std::jthread m_thread;
};

HttpClient::HttpClient(Scheduler& scheduler) : m_scheduler(scheduler) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(const HttpRequest& request, Callback callback) {
    if (!m_worker) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_worker = std::make_unique<Worker>(m_scheduler);
    }
    m_worker->add(request, std::move(callback));
}

bool HttpClient::waitUntilIdle(Seconds patience) {
    return !m_worker || m_worker->waitUntilIdle(patience);
}

std::string HttpClient::escape(std::string_view text) {
    if (text.empty()) {
        return ""; // to libcurl a length of 0 means a terminated text
    }
    const CurlPointer<char, curl_free> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return escaped ? escaped.get() : "";
}

std::string HttpClient::resolve(const std::string& base, const std::string& reference) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
        return {};
    }
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return text;
}

} // namespace engine
