#pragma once

#include "core/net/ITCPSocketSink.h"
#include "protocol/Wire.h"

#include <concepts>
#include <memory>
#include <string>

class QDSocketBase;

/// A link's connection to its server. It keeps the network manager's settings of the moment when it was made.
class QDSocket {
public:
    explicit QDSocket(ITCPSocketSink* sink);
    virtual ~QDSocket();

    /// Whether a connect is under way; the sink hears how it ends. False when already connected.
    bool Connect(const std::string& host, u16 port);

    /// Connects to the last address again.
    bool ReConnect();

    bool isConnected() const;

    /// Whether the message was queued: not while unconnected, and not when it is too large for a frame.
    bool SendData(u16 main, u16 sub, ByteView data = {});
    bool SendData(u16 main, u16 sub, const void* data, std::size_t size) {
        return SendData(main, sub, viewBytes(data, size));
    }

    /// Sends a protocol struct.
    template <typename Message>
        requires(!std::convertible_to<Message, ByteView>)
    bool SendData(u16 main, u16 sub, const Message& message) {
        return SendData(main, sub, protocol::encode(message));
    }

    /// Closes at once, dropping what is unsent or unread. It does nothing to a connect that is under way.
    void ClientClose();

private:
    std::unique_ptr<QDSocketBase> m_base;
};
