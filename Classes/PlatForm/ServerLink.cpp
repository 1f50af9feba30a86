/*
 * Turns the events of a socket into calls on a derived link and gives that link its shared
 * helpers. `Connect` starts an attempt, whose outcome arrives through the `OnEventTCPSocket`
 * methods and goes on to `OnLinked`, `OnMessage`, `OnShut` or `OnLost`. The static helpers reach
 * the player through the message manager.
 */
#include "Classes/PlatForm/ServerLink.h"

#include "QDCore/QDAssert.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/scene/Stage.h"
#include "protocol/Logon.h"

using namespace engine::CloseReason;

void ServerLink::SendData(u16 main, u16 sub, ByteView data) {
    QD_CHECK(IsConnected());
    m_socket.SendData(main, sub, data);
}

// The bytes are copied, so the caller's buffer may go afterwards. A refused request leaves the one
// stored before.
bool ServerLink::SetSendBuffer(ByteView request) {
    constexpr std::size_t kLongestRequest = 1023;
    QD_CHECK(!request.empty() && request.size() <= kLongestRequest, false);
    m_sendBuffer.assign(request.begin(), request.end());
    return true;
}

// An error is passed over here, because a failed attempt also ends in `OnShut`, by way of the shut
// event.
void ServerLink::OnEventTCPSocketLink(u16, int error) {
    if (error == 0) {
        OnLinked();
    }
}

void ServerLink::OnEventTCPSocketShut(u16, int reason, const char*) {
    QDLog::debug("OnEventTCPSocketShut cbShutReason = {}", reason);
    // Goes off before the virtual calls, so that a link starting a new attempt in one of them
    // keeps the indicator it sets.
    SetLoading(false);
    OnShut();
    if (reason != kClosedByClient) {
        OnLost(reason);
    }
}

bool ServerLink::OnEventTCPSocketRead(u16, TCP_Command command, const void* data, u16 size) {
    return OnMessage(command, viewBytes(data, size));
}

bool ServerLink::Connect(const std::string& host, u16 port, bool loading) {
    const bool started = m_socket.Connect(host, port);
    if (started) {
        SetLoading(loading);
    }
    return started;
}

bool ServerLink::Disconnect() {
    m_socket.ClientClose();
    return true;
}

// Without a readable text it returns false before the popup and before `Disconnect`. Passed on as
// the result of `OnMessage`, that false closes the connection.
bool ServerLink::ShowRefusal(ByteView body, std::size_t longestExpected, ccMBCallBack callback) {
    const auto refusal = protocol::decodeHead<protocol::ServerText>(body);
    QD_CHECK(refusal, false);
    QD_ASSERT(body.size() <= longestExpected);
    QDMessageMGT::GetInstance()->popupMessageBox(MB_OK, QDTools::UnicodeToUTF8(refusal->text), callback);
    return Disconnect();
}

bool ServerLink::Repost(TCP_Command command, ByteView body) {
    QDMessageMGT::GetInstance()->postNetWorkMessage(command, body);
    return true;
}

void ServerLink::SetLoading(bool on) {
    QDMessageMGT::GetInstance()->setNetWorkLoading(on);
}

void ServerLink::Popup(std::string_view key, ccMBCallBack callback) {
    QDMessageMGT::GetInstance()->popupMessageBox(MB_OK, lookUp(key), callback);
}

std::string_view ServerLink::KeyOfLoss(int reason) {
    constexpr int kBadAddress = 14;
    switch (reason) {
    case kConnectFailed:
    case kPeerGone:
    case kBadAddress:
        return "@disconnect";
    case kConnectTimedOut:
        return "@timeOut";
    default:
        return "@netError";
    }
}

void ServerLink::Soon(std::function<void()> step) {
    constexpr Seconds kMoment = 0.1;
    engine::Scene* const scene = engine::stage().runningScene();
    QD_CHECK(scene);
    // The scene owns the delay, so the step is dropped along with it.
    scene->after(kMoment, std::move(step));
}
