/*
 * Runs the message protocol of one connection on top of the engine's TCP callbacks. A connect
 * first resets the codec; once the line is up, the signed handshake goes out and the sink is told.
 * Incoming bytes are unpacked into messages, kernel traffic is dealt with here and the rest goes
 * to the sink. A broken stream, a refused message or an exception makes onMessageReceived return
 * false, and DetectHeart returns false when a heartbeat stays unanswered.
 */
#include "core/net/QDSocketBase.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "QDCore/QDTools.h"
#include "core/net/codec/QDHandshake.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "protocol/Wire.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr u16 kSocketId = 0;

i64 now() {
    return static_cast<i64>(engine::clock().wall());
}

i32 drawHandshakeNumber() {
    return static_cast<i32>(QDTools::random(1000, 100'000'000));
}

} // namespace

bool QDSocketBase::Connect(const std::string& host, u16 port) {
    if (refuseWhileOnline()) {
        return false;
    }
    Init();
    setInetAddress(engine::InetAddress(host, port));
    return connect();
}

bool QDSocketBase::ReConnect() {
    if (refuseWhileOnline()) {
        return false;
    }
    m_sink.OnEventTCPSocketReConnectBegin();
    Init();
    return connect();
}

/// Restarting the codec in the middle of a connection would garble everything behind.
bool QDSocketBase::refuseWhileOnline() const {
    if (isConnected()) {
        QDLog::debug("this socket is already online!!");
    }
    return isConnected();
}

// Needed before each connect: the codec's state runs on from frame to frame, and a new connection
// has to start from the beginning.
void QDSocketBase::Init() {
    m_heartbeatSent = now();
    restart(now());
}

bool QDSocketBase::SendData(TCP_Command command, ByteView payload) {
    QD_CHECK(payload.size() <= QDFrame::kMaxPayload, false);
    // The connection is checked first, so nothing is encoded while offline.
    return isConnected() && send(pack(command, payload, now()));
}

void QDSocketBase::onConnected() {
    const auto handshake = QDHandshake::sign(drawHandshakeNumber(), drawHandshakeNumber(), m_permission);
    // Sent before the sink hears of the link, so whatever the sink sends from that call comes
    // after the handshake.
    SendData(QDKernel::kHandshake, protocol::encode(handshake));
    m_sink.OnEventTCPSocketLink(kSocketId, 0);
}

void QDSocketBase::onConnectTimeout() {
    m_sink.OnEventTCPSocketConnectFailed();
}

void QDSocketBase::onDisconnected(int reason) {
    m_sink.OnEventTCPSocketShut(kSocketId, reason, nullptr);
}

bool QDSocketBase::onMessageReceived(ByteView& bytes) {
    try {
        // When the sink closes, the rest is dropped: a connect that it starts ends in a later poll.
        while (isConnected() && m_messagesLeft > 0) {
            const std::optional<Message> message = unpack(bytes, now());
            // Either the bytes do not yet hold a whole message or the stream is broken; isBroken()
            // tells the two apart after the loop.
            if (!message) {
                break;
            }
            --m_messagesLeft;
            deliver(*message);
        }
        if (isBroken() && fault()) {
            QDLog::error("{}", fault());
        }
        return !isBroken();
    } catch (const std::exception& error) {
        QDLog::error(" onMessageReceived catch {} ", error.what());
    } catch (...) {
        QDLog::error(" onMessageReceived catch ");
    }
    return false;
}

void QDSocketBase::deliver(const Message& message) {
    const auto [command, payload] = message;
    if (command == QDKernel::kProbe) {
        SendData(QDKernel::kProbe);
    }
    // A heartbeat's answer needs no handling here, since decoding a good frame has already cleared
    // the pending flag.
    if (command.wMainCmdID == QDKernel::kMain) {
        return;
    }
    if (!m_sink.OnEventTCPSocketRead(kSocketId, command, payload.data(), static_cast<u16>(payload.size()))) {
        QDLog::error("net message failed! Command.wMainCmdID={}, Command.wSubCmdID={}, wDataSize={}",
                     command.wMainCmdID, command.wSubCmdID, payload.size());
        // Caught in onMessageReceived, which turns it into false.
        throw std::runtime_error("the message was refused");
    }
}

// With an interval of 5 and a timeout of 10, a line last used at 100 sends its heartbeat at 106,
// because 5 is not yet more than the interval. If no good frame arrives, the check fails at 116.
bool QDSocketBase::DetectHeart(Seconds) {
    const auto secondsSince = [](i64 time) { return static_cast<Seconds>(now() - time); };
    if (m_traffic.heartbeatPending) {
        return secondsSince(m_heartbeatSent) < soTimeout();
    }
    // The earlier time counts, so a line that is busy in one direction alone still gets its
    // heartbeat.
    const Seconds idle = secondsSince(std::min(m_traffic.lastSent, m_traffic.lastReceived));
    if (m_traffic.framesSent > 0 && idle > m_heartbeatInterval) {
        m_traffic.heartbeatPending = true;
        m_heartbeatSent = now();
        SendData(QDKernel::kHeartbeat);
    }
    return true;
}
