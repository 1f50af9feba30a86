#pragma once

#include "Classes/PlatForm/RequestLink.h"
#include "QDCore/QDSingleton.h"

/// The link to the create-room server. It shows that server's refusals itself; the answers that a screen acts
/// on are posted under protocol::kMainCreateRoom.
class CreateRoomSocket final : public QDSingleton<CreateRoomSocket>, public RequestLink {
public:
    /// Asks whether the player still sits in a room, and then opens its table or the lobby.
    bool SendQuery();

    /// Answered with kSubRoomReserved, for GameSocket::ConnectToRoom.
    bool SendCreateRoom(u16 kind);

    /// Answered with kSubRoomFound, for GameSocket::JoinRoom.
    bool SendEnterRoom(u32 roomNumber);

    /// Empties CGlobalGameParamerer and is answered with one or more kSubParameters.
    bool SendGameParameter();

    /// Sends the stored request; see RequestLink::SendStored.
    bool ConnectToCreateRoomServer(bool loading);
    bool DisconnectCreateServer() { return Disconnect(); }

private:
    bool Ask(u16 sub, ByteView data = {});

    bool OnMessage(TCP_Command command, ByteView body) override;
    void OnLost(int reason) override;
    bool OnQueryResult(ByteView body);
};
