#pragma once

#include "engine/net/HttpClient.h"
#include "protocol/Settings.h"
#include "tests/support/Loopback.h"
#include "tests/support/Serving.h"
#include "tests/support/platform/PlatformTest.h"

#include <mutex>

namespace test {

/// With a web server at loopbackAddress() that gives set answers, whatever the query, and keeps the requests.
class WebTest : public PlatformTest {
protected:
    WebTest() {
        const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            std::tie(response.status, response.body) =
                m_answers.try_emplace(request.path, 404, "").first->second;
        };
        m_server.Get(".*", serve).Post(".*", serve);
        m_serving.emplace(m_server, loopbackAddress(), protocol::settings().webPort);
    }

    void answer(const std::string& path, std::string body, int status = 200) {
        const std::lock_guard lock(m_mutex);
        m_answers[path] = {status, std::move(body)};
    }

    std::vector<httplib::Request> takeRequests() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }

    /// Lets every request, and every request that a reply leads to, run its course.
    void settle() {
        for (int round = 0; round < 12; ++round) {
            ASSERT_TRUE(engine::http().waitUntilIdle());
            step(0.1);
        }
    }

    std::string url() const { return "http://" + m_serving->host(); }

private:
    std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_answers;
    std::vector<httplib::Request> m_requests;
    httplib::Server m_server;
    std::optional<Serving> m_serving;
};

} // namespace test
