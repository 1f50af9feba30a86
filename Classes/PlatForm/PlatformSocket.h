#pragma once

#include "Classes/Global/ThirdPartyUserInfo.h"
#include "Classes/PlatForm/RequestLink.h"
#include "Classes/PlatForm/UnusedLogonServices.h"
#include "QDCore/QDSingleton.h"

/// Whether the logon server cannot take this character in a nickname.
bool isFilter(char16_t character);

/// The link to the logon server. When it loses a connection, the message box that says so ends the program.
class PlatformSocket final : public QDSingleton<PlatformSocket>,
                             public RequestLink,
                             public UnusedLogonServices {
public:
    /// The answer is posted as (kMainLogon, kSubConfiguration).
    void SendQueryConfiguration();

    /// Both end in LOCAL_CMD_LOGON_SUCCESS, with CGlobalData filled, or in the server's text and
    /// LOCAL_CMD_LOGON_FAILURE, posted to the logon scene's key. A refused WeChat logon also forgets the
    /// stored WeChat sign-in, so that the next one asks the sign-in service afresh.
    void LogonByVisitor();
    void LogonByThirdPartyInfo(const tagThirdPartyUserInfo& profile);

    /// The step after logging on. The create-room link takes over from its answer, and opens the lobby or the
    /// table at which the player still sits.
    void SendQueryGameList();

    /// The answer is posted as (kMainHall, kSubHallMessage). The loading indicator stays off.
    void SendQueryHallMessage();

    void SendCustomRecord(u32 userId);
    void SenCustomRecordItem(u32 userId, int roomNumber, std::string_view key);
    void SendCustomRecordItemVideo(std::string_view key);
    void SendRankList(u8 type);

    /// Sends the stored request; see RequestLink::SendStored.
    bool ConnectToLogonServer(bool loading);
    bool DisconnectLogonServer() { return Disconnect(); }

    void SetObserverObject(int observer) { m_observer = observer; }

    void MessageBoxNetCallback(engine::Node*, EMClicked);
    void MessageBoxCallback(engine::Node*, EMClicked) { Disconnect(); }

private:
    void Ask(TCP_Command command, ByteView data);

    bool OnMessage(TCP_Command command, ByteView body) override;
    void OnLost(int reason) override;
    bool OnLogonMessage(TCP_Command command, ByteView body);
    bool OnLogonFailure(ByteView body);
    bool OnLogonSuccess(ByteView body);
    bool OnServerListMessage(u16 sub, ByteView body);

    int m_observer = -1;
};
