/*
 * Plays the far side of a TCP connection with plain blocking sockets, while the client that it
 * talks to runs in the same process. The constructor binds and listens, accept() takes one client
 * and starts a fresh frame stream, and write() and receive() then carry frames over that
 * connection, so accept() has to come before them. Because both ends share the process, the
 * client's own descriptor can be found and watched, which lets a write or a close return only
 * after its effect has reached the client.
 */
#include "tests/support/net/LoopbackPeer.h"

#include "engine/net/TcpDelegate.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace test {
namespace {

constexpr Seconds kPatience = 10;

bool waitToRead(int socket, Seconds patience = kPatience) {
    pollfd watched{.fd = socket, .events = POLLIN};
    // Zero (time ran out) and -1 (an error) both give false, while a hang-up counts as something
    // to read.
    return poll(&watched, 1, static_cast<int>(patience * 1000)) > 0;
}

/// The port of the near end (`getsockname`) or the far end (`getpeername`); 0 when there is none.
u16 portOf(int socket, decltype(getsockname)* getName) {
    sockaddr_in6 address{}; // the port lies where it does in an IPv4 address
    socklen_t size = sizeof address;
    return getName(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? ntohs(address.sin6_port) : 0;
}

/// The socket of this process that is connected to `connection`.
int otherEndOf(int connection) {
    constexpr int kMostDescriptors = 1024;
    for (int socket = 0; socket < kMostDescriptors; ++socket) {
        // A descriptor that is closed or is no socket yields port 0, so it does not match a
        // connected far end.
        if (portOf(socket, getsockname) == portOf(connection, getpeername)) {
            return socket;
        }
    }
    return -1;
}

} // namespace

LoopbackPeer::LoopbackPeer(const std::string& host, u16 port) {
    const engine::InetAddress address(host, port);
    const addrinfo& local = *address.first();
    m_listener = socket(local.ai_family, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays 0 if either call fails. With a backlog of 0, a single unaccepted connection
    // fills the queue, on which stall() relies.
    if (bind(m_listener, local.ai_addr, local.ai_addrlen) == 0 && listen(m_listener, 0) == 0) {
        m_port = portOf(m_listener, getsockname);
    }
}

LoopbackPeer::~LoopbackPeer() {
    // Sockets that were not opened are still -1, for which the call merely fails.
    for (const int socket : {m_connection, m_staller, m_listener}) {
        ::close(socket);
    }
}

std::string LoopbackPeer::clientAddress() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getpeername(m_connection, reinterpret_cast<sockaddr*>(&address), &size);
    return inet_ntoa(address.sin_addr);
}

void LoopbackPeer::accept() {
    ASSERT_TRUE(waitToRead(m_listener)) << "nobody connects";
    ::close(std::exchange(m_connection, ::accept(m_listener, nullptr, nullptr)));
    m_client = otherEndOf(m_connection);
    // Bytes left from an earlier connection would be read as the start of the new one's first
    // frame.
    m_stream.restart();
    m_unread.clear();
}

void LoopbackPeer::stall() {
    const engine::InetAddress address("127.0.0.1", m_port);
    m_staller = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(m_staller, address.first()->ai_addr, address.first()->ai_addrlen), 0);
    waitToRead(m_listener);
}

Bytes LoopbackPeer::frame(TCP_Command command, ByteView payload) {
    const ByteView bytes = m_stream.pack(command, payload);
    return {bytes.begin(), bytes.end()};
}

void LoopbackPeer::write(ByteView bytes) {
    ASSERT_EQ(::send(m_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
    waitToRead(m_client);
}

std::optional<LoopbackPeer::Message> LoopbackPeer::receive(Seconds patience) {
    for (;;) {
        ByteView rest = m_unread;
        const auto message = m_stream.unpack(rest);
        // What unpack() consumed goes from the front: with 10 bytes held and 4 left in `rest`, the
        // first 6 are erased.
        m_unread.erase(m_unread.begin(), m_unread.end() - rest.size());
        if (message) {
            return Message{message->command, {message->payload.begin(), message->payload.end()}};
        }
        std::array<u8, 4096> buffer;
        const ssize_t count =
            waitToRead(m_connection, patience) ? recv(m_connection, buffer.data(), buffer.size(), 0) : 0;
        // Silence, an orderly end and an error all end here. The patience starts anew for each
        // chunk.
        if (count <= 0) {
            return std::nullopt;
        }
        m_unread.insert(m_unread.end(), buffer.begin(), buffer.begin() + count);
    }
}

void LoopbackPeer::close() {
    ::close(std::exchange(m_connection, -1));
    waitToRead(m_client);
}

void LoopbackPeer::reset() {
    const linger abort{.l_onoff = 1, .l_linger = 0};
    // Lingering for zero seconds turns the close into a reset, so the client gets an error instead
    // of an end of stream.
    setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close();
}

void LoopbackPeer::breakClientWrites() {
    shutdown(m_client, SHUT_WR);
}

} // namespace test
