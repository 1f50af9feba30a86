/*
 * Carries a room number from an invitation link to the game server in stages. The Java callback
 * stores the room and raises the flag, ExecuteEnterRoom posts the request, and the reply takes the
 * flag down and joins the room. One mutex guards the flag and the text, since the stages may run
 * on different threads.
 */
#include "Classes/DeepLinker/QDDeepLinker.h"

#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/ThirdParty/platform/Android/JavaLayer.h"
#include "QDCore/QDLog.h"
#include "engine/Engine.h"
#include "engine/base/Scheduler.h"

#include <cstdlib>

QDDeepLinker* QDDeepLinker::GetInstance() {
    static QDDeepLinker linker;
    return &linker;
}

void QDDeepLinker::OnSystemParameter(std::string room) {
    const std::scoped_lock lock(m_mutex);
    m_room = std::move(room);
}

void QDDeepLinker::SetDeepLinker(bool waiting) {
    const std::scoped_lock lock(m_mutex);
    m_waiting = waiting;
}

bool QDDeepLinker::IsDeepLinker() const {
    const std::scoped_lock lock(m_mutex);
    return m_waiting;
}

bool QDDeepLinker::ExecuteEnterRoom() {
    const std::scoped_lock lock(m_mutex);
    // Reads leading digits only: "1234x" gives 1234, while "x" or an empty text gives 0 and is
    // refused.
    const auto roomNumber = static_cast<u32>(std::atoi(m_room.c_str()));
    if (!m_waiting || roomNumber == 0) {
        return false;
    }
    if (!m_replies) {
        m_replies.emplace(TCP_Command{protocol::kMainCreateRoom, protocol::kSubRoomFound}, this);
    }
    // The number is captured by value, so a link that arrives before the task runs does not change
    // this request. The flag stays up until the reply.
    engine::scheduler().post([roomNumber] {
        QDLog::debug("JoinGameLayer::JoinRoom:{}", roomNumber);
        CreateRoomSocket::GetInstance()->SendEnterRoom(roomNumber);
    });
    return true;
}

void QDDeepLinker::onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) {
    // A reply is ignored if the link was cancelled or already taken. The lock is released again
    // before JoinRoom runs.
    if (TakeLink()) {
        GameSocket::GetInstance()->JoinRoom(viewBytes(data, size));
    }
}

bool QDDeepLinker::TakeLink() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_waiting, false);
}

void Java_com_quodrel_ThirdParty_ThirdPartyManager_OnEventJoinRoom(const char* room) {
    QDLog::debug("OnEventJoinRoom");
    // The room goes first, so that the main thread never sees the flag with an earlier link's room.
    QDDeepLinker::GetInstance()->OnSystemParameter(room ? room : "");
    QDDeepLinker::GetInstance()->SetDeepLinker(true);
}
