#pragma once

#include "servers/Servers.h"
#include "tests/support/servers/Endpoint.h"

namespace test {

/// The real servers, on this process's own loopback address and on a clock that the test steps.
class TestServers : public servers::Servers, public Endpoint {
public:
    /// The shipped settings, a database in memory, seed 1, and no computer players.
    static servers::Options defaults();

    explicit TestServers(servers::Options options = defaults());

    std::optional<servers::RoomDirectory::Place> placeOf(u32 userId) override {
        return rooms().placeOf(userId);
    }

    /// Lets that much time pass, in small steps.
    void run(Seconds duration);

private:
    void serve(Seconds elapsed, Seconds patience) override { poll(elapsed, patience); }
};

} // namespace test
