#pragma once

#include "Classes/PlatForm/RoomUsers.h"
#include "Classes/PlatForm/ServerLink.h"
#include "QDCore/QDSingleton.h"
#include "protocol/CreateRoom.h"
#include "protocol/Frame.h"

/// The link to a game server. It logs on, creates or joins a room, opens the table, and from then on posts
/// the frame's and the game's messages for CGameFrameEngine.
class GameSocket final : public QDSingleton<GameSocket>, public ServerLink {
public:
    /// Follows the create-room server's protocol::RoomAddress: connects there a moment later, and makes
    /// `whenLoggedOn` the logon-finish action. False, with an assertion line, when `reply` is no such
    /// address.
    bool ConnectToRoom(ByteView reply, std::function<void(u32 roomNumber)> whenLoggedOn);

    /// The same, with the request to join that room as the action.
    bool JoinRoom(ByteView reply);

    /// Connects to `server` a moment later.
    void ConnectSoon(const protocol::GameServerAddress& server);

    /// The action runs whenever a logon finds the player without a table. An owner that it captures clears it
    /// before going.
    void SetLogonFinishCallBack(std::function<void()> action) { m_logonFinishAction = std::move(action); }

    void SetGameServer(std::string host, u16 port, u16 kind);

    /// A listed server takes precedence until its connection ends.
    void SetGameServer(const protocol::tagGameServer* server);
    const protocol::tagGameServer* GetGameServer() const { return m_listed ? &*m_listed : nullptr; }

    /// Whether an attempt has started.
    bool ConnectToWServer();
    bool DisconnectWServer() { return Disconnect(); }

    /// Closes the connection and fades to the lobby.
    void LeaveRoom();

    // Requests. They return true even when the connection is down and nothing is sent.

    /// Only a word of 0 is sent: it asks the server to keep players of one address apart.
    bool SendUserRule(u32 sameIpWord);
    bool SendCreateGameRoom(u32 roomNumber, u16 innings, u32 rules);
    bool SendJoinGameRoom(u32 roomNumber);
    bool SendUserActionSitDown(u16 table, u16 chair, std::u16string password = {});
    bool SendUserActionStandUp(u16 table, u16 chair);
    bool SendRoomOption(std::string_view) { return true; }
    bool SendUserAttrib(u32 /*userId*/, tagUserAttrib) { return true; }

    /// As ServerLink's, but a game's messages are dropped without the assertion line.
    void SendData(u16 main, u16 sub, ByteView data = {});

    /// Sits down at a free chair, in company if possible; false when there is none.
    bool AutoSitDown();

    RoomUsers& GetUsers() { return m_users; }

private:
    enum class State { Idle = 0, LoggedOn = 3, Serving = 4, Refused = 6 };

    void OnLinked() override;
    bool OnMessage(TCP_Command command, ByteView body) override;
    void OnShut() override;
    void OnLost(int reason) override;

    bool OnLogonMessage(u16 sub, ByteView body);
    bool OnConfigMessage(u16 sub, ByteView body);
    bool OnUserMessage(u16 sub, ByteView body);
    bool OnFrameMessage(u16 sub, ByteView body);
    void OnLogonFinished();
    bool OnRefusal(ByteView body, std::size_t longestExpected);
    bool OnCreateResult(ByteView body);
    bool OnJoinResult(ByteView body);
    bool OnGameStatus(ByteView body);
    void OnGameScene();
    bool OnRoomMessage(ByteView body);
    void OpenTable();
    void FailToEnter(std::string_view key);
    bool SitDownAtAny(bool inCompany);

    void MessageBoxCallback(engine::Node*, EMClicked);
    void EnterRoomFailedCallback(engine::Node*, EMClicked);
    void CustomRoomCallback(engine::Node*, EMClicked) { LeaveRoom(); }

    /// These boxes only inform: the player stays where they are.
    void AutoSitDownErrorCallback(engine::Node*, EMClicked) {}
    void SitFailedCallback(engine::Node*, EMClicked) {}
    void NeedChargeCallback(engine::Node*, EMClicked) {}

    State m_state = State::Idle;
    std::string m_host;
    u16 m_port = 0;
    u16 m_kind = 0;
    std::optional<protocol::tagGameServer> m_listed;
    RoomUsers m_users;
    protocol::GameStatus m_gameStatus;
    std::function<void()> m_logonFinishAction;
};
