#include "tests/support/servers/TestServers.h"

#include "tests/support/Loopback.h"
#include "tests/support/servers/Link.h"

#include <chrono>

namespace test {

servers::Options TestServers::defaults() {
    return {.settings = protocol::loadSettings(FELLMOORE_SETTINGS_FILE),
            .address = loopbackAddress(),
            .resourceFolder = protocol::resourceFolder(),
            .rooms = {.fillAfter = std::nullopt}};
}

void TestServers::step(Seconds elapsed, Seconds patience) {
    poll(elapsed, patience);
    for (Link* link : m_links) {
        link->receive();
    }
}

void TestServers::run(Seconds duration) {
    constexpr Seconds kStep = 0.125;
    for (; duration > 0; duration -= kStep) {
        step(std::min(duration, kStep));
    }
}

void TestServers::serveUntil(const std::function<bool()>& isDone, std::string_view what) {
    using Clock = std::chrono::steady_clock;
    constexpr Seconds kPatience = 0.001;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!isDone()) {
        if (Clock::now() > deadline) {
            throw std::runtime_error("waited in vain for " + std::string(what));
        }
        step(0, kPatience);
    }
}

} // namespace test
