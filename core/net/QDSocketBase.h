#pragma once

#include "core/net/ITCPSocketSink.h"
#include "core/net/codec/QDFrameStream.h"
#include "engine/net/TcpDelegate.h"

/// One connection to a server: the handshake, the frames and the heartbeat.
class QDSocketBase : private QDFrameStream, public engine::TcpDelegate {
public:
    /// The most messages that one poll hands to the sink. The rest wait, in their order, for the next frames,
    /// so that a server that sends without end cannot keep a frame from ending.
    static constexpr int kMessagesPerPoll = 64;

    explicit QDSocketBase(ITCPSocketSink& sink) : m_sink(sink) {}

    void setHeartbeatInterval(Seconds interval) { m_heartbeatInterval = interval; }
    void setPermission(std::string key) { m_permission = std::move(key); }

    bool Connect(const std::string& host, u16 port);
    bool ReConnect();
    bool SendData(TCP_Command command, ByteView payload = {});

private:
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected(int reason) override;
    bool onMessageReceived(ByteView& bytes) override;
    void onPollBegins() override { m_messagesLeft = kMessagesPerPoll; }
    bool DetectHeart(Seconds elapsed) override;

    void Init();
    bool refuseWhileOnline() const;
    void deliver(const Message& message);

    ITCPSocketSink& m_sink;
    Seconds m_heartbeatInterval = 5;
    std::string m_permission;
    i64 m_heartbeatSent = 0;
    int m_messagesLeft = kMessagesPerPoll; ///< In this poll.
};
