/*
 * Polls the servers, then lets each registered link read its socket, and repeats this until a
 * condition holds or real time runs out.
 */
#include "tests/support/servers/Endpoint.h"

#include "tests/support/servers/Link.h"

#include <chrono>
#include <thread>

namespace test {

void Endpoint::step(Seconds elapsed, Seconds patience) {
    serve(elapsed, patience);
    for (Link* link : m_links) {
        link->receive();
    }
}

void Endpoint::serveUntil(const std::function<bool()>& isDone, std::string_view what) {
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

// With nothing to poll here, this yields real time to the program beside the test; the elapsed
// time has no effect.
void Endpoint::serve(Seconds, Seconds patience) {
    std::this_thread::sleep_for(std::chrono::duration<Seconds>(patience));
}

} // namespace test
