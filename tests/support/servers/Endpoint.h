#pragma once

#include "protocol/Settings.h"
#include "servers/rooms/RoomDirectory.h"

namespace test {

class Link;

/// The servers as links and peers see them. By itself it stands for a program that runs beside the test.
class Endpoint {
public:
    Endpoint(std::string address, protocol::Settings settings)
        : m_address(std::move(address)), m_settings(std::move(settings)) {}
    virtual ~Endpoint() = default;

    const std::string& address() const { return m_address; }
    const protocol::Settings& settings() const { return m_settings; }

    /// Nothing, too, when the test cannot look into the servers.
    virtual std::optional<servers::RoomDirectory::Place> placeOf(u32 /*userId*/) { return std::nullopt; }

    /// One poll of the servers, after which every Link reads what has come.
    void step(Seconds elapsed, Seconds patience = 0);

    /// Serves, with the clock standing still, until `isDone`. Throws when ten real seconds go by first.
    void serveUntil(const std::function<bool()>& isDone, std::string_view what);

private:
    friend class Link;

    virtual void serve(Seconds elapsed, Seconds patience);

    std::string m_address;
    protocol::Settings m_settings;
    std::vector<Link*> m_links;
};

} // namespace test
