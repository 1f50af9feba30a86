#pragma once

#include "servers/Servers.h"

namespace test {

class Link;

/// The real servers, on this process's own loopback address and on a clock that the test steps.
class TestServers : public servers::Servers {
public:
    /// The shipped settings, a database in memory, seed 1, and no computer players.
    static servers::Options defaults();

    explicit TestServers(servers::Options options = defaults()) : Servers(std::move(options)) {}

    const std::string& address() const { return options().address; }

    /// One poll of the servers, after which every Link reads what has come.
    void step(Seconds elapsed, Seconds patience = 0);

    /// Lets that much time pass, in small steps.
    void run(Seconds duration);

    /// Serves, with the clock standing still, until `isDone`. Throws when ten real seconds go by first.
    void serveUntil(const std::function<bool()>& isDone, std::string_view what);

private:
    friend class Link;

    std::vector<Link*> m_links;
};

} // namespace test
