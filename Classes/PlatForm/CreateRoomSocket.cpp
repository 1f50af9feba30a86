#include "Classes/PlatForm/CreateRoomSocket.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalGameParamerer.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/Navigation.h"
#include "Classes/PlatForm/GameSocket.h"
#include "engine/Engine.h"
#include "engine/base/Scheduler.h"

using namespace protocol;

namespace {

u32 MyUserId() {
    return CGlobalData::GetInstance()->GetGlobalUserData()->userId;
}

} // namespace

bool CreateRoomSocket::SendQuery() {
    return Ask(kSubQuerySeat, encode(SeatQuery{MyUserId()}));
}

bool CreateRoomSocket::SendCreateRoom(u16 kind) {
    return Ask(kSubReserveRoom, encode(ReserveRoom{kind, MyUserId()}));
}

bool CreateRoomSocket::SendEnterRoom(u32 roomNumber) {
    return Ask(kSubFindRoom, encode(FindRoom{MyUserId(), roomNumber}));
}

bool CreateRoomSocket::SendGameParameter() {
    return Ask(kSubParameters);
}

bool CreateRoomSocket::ConnectToCreateRoomServer(bool loading) {
    return SendStored(CGlobalOption::GetInstance()->GetCreateRoomAddr(), kCreateRoomPort, loading);
}

bool CreateRoomSocket::Ask(u16 sub, ByteView data) {
    Store({kMainCreateRoom, sub}, data);
    ConnectToCreateRoomServer(true);
    return true;
}

void CreateRoomSocket::OnLost(int reason) {
    Navigation::Get().CancelInvitation();
    Popup(KeyOfLoss(reason));
}

bool CreateRoomSocket::OnMessage(TCP_Command command, ByteView body) {
    if (command.wMainCmdID != kMainCreateRoom) {
        return true;
    }
    switch (command.wSubCmdID) {
    case kSubSeatResult:
        return OnQueryResult(body);
    case kSubRoomReserved:
    case kSubRoomFound:
        return Repost(command, body) && Disconnect();
    case kSubDirectoryText:
        Navigation::Get().CancelInvitation();
        // Reposted too, so that the keypad can clear a number that was refused.
        return ShowRefusal(body, kLongestRefusal) && Repost(command, body);
    case kSubParametersBegin:
        CGlobalGameParamerer::GetInstance()->ClearGameParameter();
        return true;
    case kSubParameters:
        return Repost(command, body);
    case kSubParametersEnd:
        return FinishQuestion({kMainCreateRoom, kSubParameters});
    default:
        QD_FAIL();
        return false;
    }
}

bool CreateRoomSocket::OnQueryResult(ByteView body) {
    const auto seat = decode<SeatResult>(body);
    QD_CHECK(seat, false);
    if (seat->inRoom) {
        Navigation::Get().CancelInvitation();
        CGlobalOption::GetInstance()->TakeNotice();
        GameSocket::GetInstance()->ConnectSoon(seat->server);
    } else {
        engine::scheduler().post([] { Navigation::Get().OpenLobby(Transition::Fade); });
    }
    return Disconnect();
}
