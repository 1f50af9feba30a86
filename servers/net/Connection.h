#pragma once

#include "protocol/Command.h"
#include "protocol/Wire.h"

#include <string>

namespace servers {

/// One client, past its handshake. It outlives its Session.
class Connection {
public:
    virtual ~Connection() = default;

    /// Queues the message. It never calls back into the session, not even when the connection fails.
    virtual void sendBytes(TCP_Command command, ByteView payload = {}) = 0;
    void send(TCP_Command command, const auto& message) { sendBytes(command, protocol::encode(message)); }

    /// The address by which this client reached the servers.
    virtual const std::string& serverHost() const = 0;

    /// The client's address, its first byte the lowest.
    virtual u32 ipAddress() const = 0;

    /// Closes the connection once what is queued has been written, and reads no more from it.
    virtual void closeWhenWritten() = 0;
};

/// What one server says to one client. It is destroyed when the connection has closed.
class Session {
public:
    virtual ~Session() = default;

    /// False, for a malformed message, closes the connection.
    virtual bool onMessage(TCP_Command command, ByteView payload) = 0;

    /// Tells the client in its server's own words that the servers failed to do what it asked, such as with
    /// a full disk; the connection closes once that is written.
    virtual void tellFailure() {}

protected:
    /// Decodes the payload and hands it to one of the session's own functions.
    template <typename Self, typename Message>
    bool handle(ByteView payload, void (Self::*handler)(const Message&)) {
        const auto message = protocol::decode<Message>(payload);
        if (message) {
            (static_cast<Self*>(this)->*handler)(*message);
        }
        return message.has_value();
    }
};

} // namespace servers
