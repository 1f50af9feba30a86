/*
 * Thins out error lines with an allowance that time refills and each written line spends. Both
 * functions lock the one allowance of the process, so they may be called from different threads.
 */
#include "servers/Refusals.h"

#include "QDCore/QDLog.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace servers {
namespace {

constexpr double kLinesPerSecond = 5;
constexpr double kBurst = 20;

struct Allowance {
    std::mutex mutex;
    double lines = kBurst;
    long leftOut = 0;
};

Allowance& shared() {
    static Allowance allowance;
    return allowance;
}

} // namespace

void advanceRefusals(double seconds) {
    Allowance& allowance = shared();
    const std::scoped_lock lock(allowance.mutex);
    // Fractions add up: 0.1 s brings half a line. The cap keeps a long quiet spell from saving up
    // more than 20.
    allowance.lines = std::min(kBurst, allowance.lines + seconds * kLinesPerSecond);
}

void logRefusal(std::string_view line) {
    Allowance& allowance = shared();
    const std::scoped_lock lock(allowance.mutex);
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
