/*
 * Speaks the framed protocol over a plain TCP socket whose reads and writes do not block. Sending
 * packs a message and pushes it out; Endpoint::step calls receive, which unpacks what has come
 * into the inbox. The waiting methods run the endpoint until the inbox holds the command they look
 * for, and messages of other commands stay there until they are asked for or drained.
 */
#include "tests/support/servers/Link.h"

#include "core/net/codec/QDHandshake.h"

#include <arpa/inet.h>
#include <cxxabi.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace test {

Link::Link(Endpoint& servers, u16 port, std::optional<std::string> permissionKey, const std::string& from)
    : m_servers(servers), m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const int yes = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (!from.empty()) {
        // Leaves the choice of the source port to connect, so that binding only fixes the address.
        setsockopt(m_socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
        const auto source = std::bit_cast<sockaddr>(
            sockaddr_in{.sin_family = AF_INET, .sin_port = 0, .sin_addr{inet_addr(from.c_str())}});
        if (bind(m_socket, &source, sizeof source) != 0) {
            throw std::system_error(errno, std::generic_category(), "cannot connect from " + from);
        }
    }
    const auto address = std::bit_cast<sockaddr>(sockaddr_in{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr{inet_addr(servers.address().c_str())}});
    if (connect(m_socket, &address, sizeof address) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot reach the servers");
    }
    // Registered only once connected; from here until the destructor, each step of the endpoint
    // reads this link.
    m_servers.m_links.push_back(this);
    const std::string key = permissionKey.value_or(servers.settings().otherHostPermissionKey);
    send(QDKernel::kHandshake, QDHandshake::sign(1000, 2000, key));
}

Link::~Link() {
    std::erase(m_servers.m_links, this);
    close(m_socket);
}

void Link::sendBytes(TCP_Command command, ByteView data) {
    sendRaw(m_stream.pack(command, data));
}

void Link::sendRaw(ByteView bytes) {
    while (!bytes.empty()) {
        // A connection closed by the other side gives an error here instead of a SIGPIPE that
        // would end the test, and a full buffer gives EAGAIN.
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
        } else if (errno == EAGAIN) {
            // Polling lets the servers empty the buffer. It is serve and not step, because step
            // calls receive, which may itself be waiting here with a probe's answer.
            m_servers.serve(0, 0);
        } else {
            return;
        }
    }
}

Bytes Link::awaitBytes(TCP_Command command, std::string_view what) {
    m_servers.serveUntil([&] { return find(command) != inbox.end(); },
                         fmt::format("{} ({}/{})", what, command.wMainCmdID, command.wSubCmdID));
    const auto message = find(command);
    Bytes data = std::move(message->data);
    inbox.erase(message);
    return data;
}

bool Link::sync() {
    sendBytes(QDKernel::kHeartbeat);
    m_servers.serveUntil([&] { return m_closed || find(QDKernel::kHeartbeat) != inbox.end(); },
                         "a heartbeat");
    // A leftover heartbeat would satisfy the next sync before the server had answered it.
    std::erase_if(inbox, [](const Message& message) { return message.command == QDKernel::kHeartbeat; });
    return !m_closed;
}

bool Link::has(TCP_Command command) {
    sync();
    return find(command) != inbox.end();
}

std::vector<TCP_Command> Link::drain() {
    sync();
    std::vector<TCP_Command> commands;
    for (const Message& message : std::exchange(inbox, {})) {
        commands.push_back(message.command);
    }
    return commands;
}

void Link::receive() {
    std::array<u8, QDFrame::kBufferSize> buffer;
    while (!m_closed) {
        const ssize_t size = recv(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (size <= 0) {
            // Zero means that the server closed the connection; EAGAIN only that nothing more has
            // come yet. Any other error counts as closed.
            m_closed = size == 0 || errno != EAGAIN;
            return;
        }
        ByteView bytes(buffer.data(), static_cast<std::size_t>(size));
        while (const auto message = m_stream.unpack(bytes)) {
            if (message->command == QDKernel::kProbe) {
                sendBytes(QDKernel::kProbe);
            } else {
                inbox.push_back({message->command, {message->payload.begin(), message->payload.end()}});
            }
        }
    }
}

std::string Link::typeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : type.name();
}

std::vector<Link::Message>::iterator Link::find(TCP_Command command) {
    return std::ranges::find(inbox, command, &Message::command);
}

} // namespace test
