#pragma once

#include "core/net/codec/QDFrameStream.h"
#include "tests/support/servers/TestServers.h"

#include <typeinfo>

namespace test {

/// A bare connection to one of the servers. It collects what comes and answers the server's probes. Whatever
/// waits polls the servers with their clock standing still, and throws when it waits in vain.
class Link {
public:
    struct Message {
        TCP_Command command;
        Bytes data;
    };

    /// Shakes hands with the shipped key, unless it is given another. It connects from the address `from`, or
    /// from the one that the system picks.
    Link(Endpoint& servers, u16 port, std::optional<std::string> permissionKey = {},
         const std::string& from = {});
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    void sendBytes(TCP_Command command, ByteView data = {});
    void send(TCP_Command command, const auto& message) {
        sendBytes(command, protocol::encode(message, limits));
    }

    /// Bytes as they are, outside any frame.
    void sendRaw(ByteView bytes);

    /// Waits for the oldest message of that command and takes it out of the inbox. `what` names the message
    /// if it never comes.
    Bytes awaitBytes(TCP_Command command, std::string_view what);

    /// Also names the message by its type, unless it is given a name.
    template <typename Decoded>
    Decoded await(TCP_Command command, std::string_view what = {}) {
        const std::string name = what.empty() ? typeName(typeid(Decoded)) : std::string(what);
        return protocol::decode<Decoded>(awaitBytes(command, name), limits).value();
    }

    /// Waits until the server has handled all that this link has sent and the answers are in. False when the
    /// server has closed the connection instead.
    bool sync();

    /// After a sync: whether such a message is in the inbox.
    bool has(TCP_Command command);

    /// After a sync: the commands in the inbox, which is emptied.
    std::vector<TCP_Command> drain();

    void receive();

    /// Whether the server has closed the connection, as far as has been read.
    bool isClosed() const { return m_closed; }

    protocol::Limits limits;
    std::vector<Message> inbox;

private:
    static std::string typeName(const std::type_info& type);
    std::vector<Message>::iterator find(TCP_Command command);

    Endpoint& m_servers;
    int m_socket;
    bool m_closed = false;
    QDFrameStream m_stream;
};

} // namespace test
