#pragma once

#include "core/net/codec/QDFrameStream.h"

#include <string>

namespace test {

/// The far end of a connection, worked by hand. Port 0 picks a free one.
class LoopbackPeer {
public:
    struct Message {
        TCP_Command command;
        Bytes payload;
    };

    explicit LoopbackPeer(const std::string& host = "127.0.0.1", u16 port = 0);
    ~LoopbackPeer();

    /// 0 when this machine does not have the address.
    u16 port() const { return m_port; }

    void accept();

    /// Makes further connects hang, by filling the backlog.
    void stall();

    Bytes frame(TCP_Command command, ByteView payload = {});

    /// Returns once the client can read the bytes.
    void write(ByteView bytes);
    void send(TCP_Command command, ByteView payload = {}) { write(frame(command, payload)); }

    /// The next message, if one comes within `patience` of real time.
    std::optional<Message> receive(Seconds patience = 10);

    void close();
    void reset();

    /// The address that the accepted connection comes from, as text.
    std::string clientAddress() const;

    /// Shuts the client's own socket for writing, so that its next write fails while its reads do not.
    void breakClientWrites();

private:
    int m_listener = -1;
    int m_connection = -1;
    int m_client = -1; ///< The other end of m_connection, which the client owns.
    int m_staller = -1;
    u16 m_port = 0;
    QDFrameStream m_stream;
    Bytes m_unread;
};

} // namespace test
