#include "tests/support/servers/TestServers.h"

#include "servers/table/Workers.h"
#include "tests/support/Loopback.h"

namespace test {

servers::Options TestServers::defaults() {
    return {.settings = protocol::loadSettings(FELLMOORE_SETTINGS_FILE),
            .address = loopbackAddress(),
            .resourceFolder = protocol::resourceFolder(),
            .rooms = {.fillAfter = std::nullopt}};
}

TestServers::TestServers(servers::Options options)
    : Servers(options), Endpoint(options.address, options.settings) {
    servers::Workers::shared().runInline(); // the clock stands still while a test waits for a move
    store().workInPlace();                  // and while it waits for a hand's result
}

void TestServers::run(Seconds duration) {
    constexpr Seconds kStep = 0.125;
    for (; duration > 0; duration -= kStep) {
        step(std::min(duration, kStep));
    }
}

} // namespace test
