#pragma once

#include "engine/net/CloseReason.h"
#include "protocol/Command.h"

/// The owner of a QDSocket. It is called on the main thread and must not block; it may send, close and
/// connect from inside a call, but not destroy the socket. The socket id is always 0.
class ITCPSocketSink {
public:
    virtual void OnEventTCPSocketConnectBegin() {}

    /// The connect timed out; the shut follows.
    virtual void OnEventTCPSocketConnectFailed() {}
    virtual void OnEventTCPSocketReConnectBegin() {}

    /// The handshake is on its way; the server's answer is not awaited. `error` is always 0.
    virtual void OnEventTCPSocketLink(u16 socketId, int error) = 0;

    /// Once for every connection or failed attempt; see engine::CloseReason. `text` is always null.
    virtual void OnEventTCPSocketShut(u16 socketId, int reason, const char* text) = 0;

    /// `data` is valid only during the call. False closes the connection.
    virtual bool OnEventTCPSocketRead(u16 socketId, TCP_Command command, const void* data, u16 size) = 0;

protected:
    ~ITCPSocketSink() = default;
};
