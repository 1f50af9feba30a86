#pragma once

#include "QDCore/QDTypes.h"
#include "engine/net/CloseReason.h"

#include <memory>
#include <string>

struct addrinfo;

namespace engine {

/// The IPv4 and IPv6 addresses of a host; none when it is unknown.
class InetAddress {
public:
    InetAddress() = default;

    /// Looking up a name, unlike a literal, waits for the resolver.
    InetAddress(const std::string& host, u16 port);

    const addrinfo* first() const { return m_list.get(); }

private:
    std::shared_ptr<const addrinfo> m_list;
};

/// A TCP connection that never waits: its owner polls it every frame. A callback may send, disconnect and
/// connect, but not destroy it.
class TcpDelegate {
public:
    TcpDelegate() = default;
    TcpDelegate(const TcpDelegate&) = delete;
    TcpDelegate& operator=(const TcpDelegate&) = delete;
    virtual ~TcpDelegate() { closeSocket(); }

    /// For the next connect, which tries the host's addresses in turn.
    void setInetAddress(InetAddress address) { m_address = std::move(address); }

    void setSoTimeout(Seconds timeout) { m_timeout = timeout; }
    Seconds soTimeout() const { return m_timeout; }

    /// True when connecting or connected. A failure is reported to `onDisconnected`, even an immediate one.
    bool connect();

    /// Does nothing unless connected.
    void disconnect();

    bool isConnected() const { return m_state == State::Connected; }

    /// Queues a copy for the next poll; false unless connected.
    bool send(ByteView bytes);

    void runSchedule(Seconds elapsed);

protected:
    virtual void onConnected() = 0;
    virtual void onConnectTimeout() {}
    virtual void onExceptionCaught(int /*systemError*/) {}

    /// Once for every close, with a CloseReason. What was unsent has been dropped.
    virtual void onDisconnected(int reason) = 0;

    /// Told the size of every read, before `onMessageReceived`.
    virtual void OnCalculatePacket(std::size_t /*size*/) {}

    /// Takes what it handles off the front of `bytes`; false closes the connection. What it leaves is offered
    /// again in the next poll, before anything more is read, so that a peer that sends faster than a frame
    /// can take waits in the socket.
    virtual bool onMessageReceived(ByteView& bytes) = 0;

    /// At the start of each poll, before anything is offered.
    virtual void onPollBegins() {}

    /// Asked every frame while connected; false closes the connection.
    virtual bool DetectHeart(Seconds /*elapsed*/) { return true; }

private:
    enum class State { Idle, Connecting, Connected };

    bool tryNextAddress();
    void pollConnect(Seconds elapsed);
    bool readAll();
    bool offer(ByteView bytes);
    void writeQueued();
    bool isReadyFor(short events) const;
    void closeIfConnected(int reason);
    void close(int reason);
    void closeSocket();

    InetAddress m_address;
    InetAddress m_connectingTo;
    const addrinfo* m_nextAddress = nullptr; ///< Within m_connectingTo.
    Seconds m_timeout = 10;
    Seconds m_connectingFor = 0;
    State m_state = State::Idle;
    int m_socket = -1;
    Bytes m_unsent;
    Bytes m_unread; ///< Received and not yet taken: at most one read.
};

} // namespace engine
