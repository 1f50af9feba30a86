#pragma once

#include "core/message/STMessage.h"
#include "core/net/QDSocket.h"

#include <functional>

/// What the links to the three servers share. However a connection ends, the loading indicator goes off.
class ServerLink : public ITCPSocketSink, public engine::Tracked {
public:
    bool IsConnected() const { return m_socket.isConnected(); }

    /// While the connection is down, the request is dropped with an assertion line.
    void SendData(u16 main, u16 sub, ByteView data = {});

    /// Stores a request: u16 main, u16 sub, u16 size, data. One that is empty or too long is refused.
    bool SetSendBuffer(ByteView request);
    void ClearSendBuffer() { m_sendBuffer.clear(); }

    void OnEventTCPSocketLink(u16 socketId, int error) final;
    void OnEventTCPSocketShut(u16 socketId, int reason, const char* text) final;
    bool OnEventTCPSocketRead(u16 socketId, TCP_Command command, const void* data, u16 size) final;

protected:
    /// The size of a refusal whose text has 128 units.
    static constexpr std::size_t kLongestRefusal = 260;

    ~ServerLink() = default;

    virtual void OnLinked() = 0;

    /// False closes the connection as broken.
    virtual bool OnMessage(TCP_Command command, ByteView body) = 0;

    /// After every connection and every failed attempt.
    virtual void OnShut() {}

    /// After `OnShut`, unless the client has closed the connection itself: the player has to be told.
    virtual void OnLost(int reason) = 0;

    /// Sets the loading indicator if the attempt starts, and returns whether it did.
    bool Connect(const std::string& host, u16 port, bool loading);

    /// Always true.
    bool Disconnect();

    /// Shows the protocol::ServerText of a refusal and closes the connection. False when there is none.
    bool ShowRefusal(ByteView body, std::size_t longestExpected = SIZE_MAX, ccMBCallBack callback = {});

    ByteView GetSendBuffer() const { return m_sendBuffer; }

    /// Hands a message to the screens that observe it. Always true.
    static bool Repost(TCP_Command command, ByteView body);
    static void SetLoading(bool on);

    /// Shows the dictionary's text for `key` in a message box.
    static void Popup(std::string_view key, ccMBCallBack callback = {});

    /// The dictionary key that explains why a connection was lost.
    static std::string_view KeyOfLoss(int reason);

    /// Takes the next step a moment later, unless the running scene has gone by then.
    static void Soon(std::function<void()> step);

private:
    QDSocket m_socket{this};
    Bytes m_sendBuffer;
};
