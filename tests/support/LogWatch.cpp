/*
 * Routes log lines through one shared watcher, which stores them, credits the expectations they
 * match and fails the running test on uncovered assertions or missing resources. Expectations
 * register themselves on construction and leave on destruction, and one mutex guards the lines,
 * the list and the counts.
 */
#include "tests/support/LogWatch.h"

#include "QDCore/QDLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

namespace test {

class LogWatch {
public:
    static LogWatch& instance() {
        // Never deleted, so lines logged while the program shuts down still find a live watcher.
        static auto* const watch = new LogWatch;
        return *watch;
    }

    void receive(QDLog::Kind kind, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
        bool covered = false;
        // The loop goes on after a match, so one line can satisfy several overlapping
        // expectations.
        for (ExpectedLog* expectation : expectations) {
            if (line.find(expectation->m_text) != std::string_view::npos) {
                ++expectation->m_count;
                covered = true;
            }
        }
        // An uncovered error is only printed; it does not fail the test.
        if (m_verbose || (kind == QDLog::Kind::Error && !covered)) {
            fmt::print(stderr, "{}\n", line);
        }
        if (!covered && (kind == QDLog::Kind::Assertion || kind == QDLog::Kind::MissingResource)) {
            ADD_FAILURE() << "unexpected in the log: " << line;
        }
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<ExpectedLog*> expectations;

private:
    const bool m_verbose = std::getenv("FELLMOORE_VERBOSE") != nullptr;
};

void watchLog() {
    QDLog::setListener(
        [](QDLog::Kind kind, std::string_view line) { LogWatch::instance().receive(kind, line); });
}

std::vector<std::string> logLines() {
    const std::lock_guard lock(LogWatch::instance().mutex);
    return LogWatch::instance().lines;
}

ExpectedLog::ExpectedLog(std::string_view text) : m_text(text) {
    const std::lock_guard lock(LogWatch::instance().mutex);
    LogWatch::instance().expectations.push_back(this);
}

ExpectedLog::~ExpectedLog() {
    const std::lock_guard lock(LogWatch::instance().mutex);
    // The list holds plain pointers, so this one must go before the object does.
    std::erase(LogWatch::instance().expectations, this);
    EXPECT_GT(m_count, 0) << "never in the log: " << m_text;
}

int ExpectedLog::count() const {
    const std::lock_guard lock(LogWatch::instance().mutex);
    return m_count;
}

} // namespace test
