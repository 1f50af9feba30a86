#include "servers/Refusals.h"

#include "QDCore/QDLog.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace servers {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLinesPerSecond = 5;
constexpr double kBurst = 20;

struct Allowance {
    std::mutex mutex;
    double lines = kBurst;
    Clock::time_point last = Clock::now();
    long leftOut = 0;
};

} // namespace

void logRefusal(std::string_view line) {
    static Allowance allowance;
    const std::scoped_lock lock(allowance.mutex);
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - std::exchange(allowance.last, now)).count();
    allowance.lines = std::min(kBurst, allowance.lines + elapsed * kLinesPerSecond);
    if (allowance.lines < 1) {
        ++allowance.leftOut;
        return;
    }
    allowance.lines -= 1;
    if (const long leftOut = std::exchange(allowance.leftOut, 0)) {
        QDLog::error("refused {} (and {} more not logged)", line, leftOut);
    } else {
        QDLog::error("refused {}", line);
    }
}

} // namespace servers
