#include "engine/net/TcpDelegate.h"

#include "QDCore/QDLog.h"
#include "engine/net/SourceAddress.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kMostPerRead = 8192;

bool isTransient(int error) {
    return error == EAGAIN || error == EINTR;
}

int reasonOfFailedRead(int error) {
    return error == ECONNRESET ? CloseReason::kPeerGone : error == EDQUOT ? CloseReason::kOverQuota : error;
}

/// Binds the socket to the source address when there is one of the socket's family; else the system chooses.
/// The port is left to the connect, which picks one that is free for that peer.
bool bindSource(int socket, int family) {
    if (sourceAddress().empty()) {
        return true;
    }
    const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_family = family, .ai_socktype = SOCK_STREAM};
    addrinfo* list = nullptr;
    if (getaddrinfo(sourceAddress().c_str(), nullptr, &hints, &list) != 0) {
        return true;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> local(list, freeaddrinfo);
    const int on = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    if (bind(socket, local->ai_addr, local->ai_addrlen) != 0) {
        QDLog::error("cannot connect from {}: {}", sourceAddress(), std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

InetAddress::InetAddress(const std::string& host, u16 port) {
    const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* list = nullptr;
    if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list)) {
        QDLog::error("cannot find the host \"{}\": {}", host, gai_strerror(error));
        return;
    }
    m_list.reset(list, freeaddrinfo);
}

bool TcpDelegate::connect() {
    if (m_state != State::Idle) {
        return true;
    }
    m_state = State::Connecting;
    m_connectingFor = 0;
    m_connectingTo = m_address;
    m_nextAddress = m_connectingTo.first();
    if (!tryNextAddress()) {
        close(CloseReason::kConnectFailed);
        return false;
    }
    return true;
}

bool TcpDelegate::tryNextAddress() {
    while (m_nextAddress) {
        const addrinfo& address = *std::exchange(m_nextAddress, m_nextAddress->ai_next);
        closeSocket();
        m_socket = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_socket < 0 || !bindSource(m_socket, address.ai_family)) {
            continue;
        }
        const int on = 1; // messages are small, and each is waited for
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(m_socket, address.ai_addr, address.ai_addrlen) == 0 || errno == EINPROGRESS) {
            return true;
        }
    }
    return false;
}

void TcpDelegate::disconnect() {
    closeIfConnected(CloseReason::kClosedByClient);
}

bool TcpDelegate::send(ByteView bytes) {
    if (isConnected()) {
        m_unsent.insert(m_unsent.end(), bytes.begin(), bytes.end());
    }
    return isConnected();
}

void TcpDelegate::runSchedule(Seconds elapsed) {
    onPollBegins();
    if (m_state == State::Connecting) {
        pollConnect(elapsed);
    }
    // What the peer has already sent is read before its silence is judged: after a long frame, the answer to
    // a heartbeat may be waiting unread.
    const bool readable = readAll();
    if (isConnected() && !DetectHeart(elapsed)) {
        closeIfConnected(CloseReason::kPeerGone);
    }
    if (readable && isConnected()) {
        writeQueued();
    }
}

void TcpDelegate::pollConnect(Seconds elapsed) {
    if (!isReadyFor(POLLOUT)) {
        m_connectingFor += elapsed;
        if (m_connectingFor > m_timeout) {
            onConnectTimeout();
            close(CloseReason::kConnectTimedOut);
        }
        return;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
        m_state = State::Connected;
        onConnected();
    } else if (!tryNextAddress()) {
        onExceptionCaught(error);
        close(CloseReason::kConnectFailed);
    }
}

/// Returns whether this frame's poll goes on.
bool TcpDelegate::readAll() {
    if (!m_unread.empty()) {
        const Bytes unread = std::exchange(m_unread, {});
        if (!offer(unread)) {
            return isConnected();
        }
    }
    std::array<u8, kMostPerRead> buffer;
    while (isConnected() && isReadyFor(POLLIN)) {
        const ssize_t count = recv(m_socket, buffer.data(), buffer.size(), 0);
        if (count < 0 && isTransient(errno)) {
            return false;
        }
        if (count <= 0) {
            close(count == 0 ? CloseReason::kPeerGone : reasonOfFailedRead(errno));
            return false;
        }
        OnCalculatePacket(count);
        if (!offer(ByteView(buffer).first(count))) {
            break;
        }
    }
    return isConnected();
}

/// Whether all of it was taken; the rest waits for the next poll.
bool TcpDelegate::offer(ByteView bytes) {
    if (!onMessageReceived(bytes)) {
        closeIfConnected(CloseReason::kDataRefused);
    }
    // A callback that closed the connection has dropped the rest, even when it has begun the next one.
    if (!isConnected()) {
        return false;
    }
    m_unread.assign(bytes.begin(), bytes.end());
    return bytes.empty();
}

void TcpDelegate::writeQueued() {
    if (m_unsent.empty()) {
        return;
    }
    const ssize_t count = ::send(m_socket, m_unsent.data(), m_unsent.size(), MSG_NOSIGNAL);
    if (count >= 0) {
        m_unsent.erase(m_unsent.begin(), m_unsent.begin() + count);
    } else if (!isTransient(errno)) {
        close(CloseReason::kWriteFailed);
    }
}

/// An error counts as ready: the call that follows reports it.
bool TcpDelegate::isReadyFor(short events) const {
    pollfd watched{.fd = m_socket, .events = events};
    return poll(&watched, 1, 0) > 0;
}

/// After a callback, which may have closed the connection and even begun the next.
void TcpDelegate::closeIfConnected(int reason) {
    if (isConnected()) {
        close(reason);
    }
}

void TcpDelegate::close(int reason) {
    closeSocket();
    m_unsent.clear();
    m_unread.clear();
    m_state = State::Idle;
    onDisconnected(reason);
}

void TcpDelegate::closeSocket() {
    if (m_socket >= 0) {
        ::close(std::exchange(m_socket, -1));
    }
}

} // namespace engine
