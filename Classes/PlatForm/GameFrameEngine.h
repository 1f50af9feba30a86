#pragma once

#include "Classes/PlatForm/ClientUserItemModule/TableUserManager.h"
#include "core/message/Observation.h"
#include "core/ui/QDBasicLayer.h"
#include "engine/base/Scheduler.h"

#include <concepts>

/// The player has seat 2 of four or seat 1 of three, and the others follow in the order of their chairs.
/// protocol::kNoChair for a player without a chair at this table.
constexpr u16 ViewSeatOf(u16 chair, u16 ownChair, u16 seats) {
    return ownChair < seats ? static_cast<u16>((chair + seats / 2 + seats - ownChair) % seats)
                            : protocol::kNoChair;
}

/// The base of every table scene: it keeps the table's users, maps chairs to seats on the screen, runs the
/// chairs' clocks, and carries messages both ways.
///
/// No message reaches the scene before the player is seated at a table with the game's number of chairs. So
/// in a handler the own user exists, every user has a chair of this game, and every chair maps to a seat.
class CGameFrameEngine : public QDBasicLayer, public NotificationDelegate {
public:
    /// Every clock, for `KillGameClock`.
    static constexpr u16 kAllClocks = 0;
    /// What `OnEventGameClockKill` is told when they have all been killed.
    static constexpr u16 kNoClock = 0xFFFF;

    /// It becomes the live frame, and an older one hears nothing more.
    explicit CGameFrameEngine(u16 kind);
    ~CGameFrameEngine() override;

    /// The live frame; null outside a table.
    static CGameFrameEngine* GetIntance() { return m_pGameFrameEngine; }

    /// Marks the scene as a table whose game has not finished, and runs `OnInitGameEngine`.
    bool init() override;

    /// What this game's messages are read and written with.
    protocol::Limits GetLimits() const;

    /// Null, and protocol::kNoChair, until the server has described the player.
    IClientTableUserItem* GetMeUserItem() const { return m_me; }
    u16 GetMeChairID() const { return m_me ? m_me->GetChairID() : protocol::kNoChair; }

    IClientTableUserItem* GetTableUserItem(u16 chair) const { return m_users.GetTableUserItem(chair); }
    IClientTableUserItem* SearchTableUserItem(u32 userId) const { return m_users.SearchUserByUserID(userId); }

    /// See ViewSeatOf; protocol::kNoChair while the player is not seated.
    virtual u16 SwitchViewChairID(u16 chair) const;

    u8 GetGameStatus() const { return m_status.status; }
    void SetGameStatus(u8 status) { m_status.status = status; }

    /// Starts or restarts a clock. It reports `seconds` at once, then each second down to 0, and is killed a
    /// second later. Clocks run only between the scene's fades.
    bool SetGameClock(u16 chair, u16 clockId, u32 seconds);

    /// With protocol::kNoChair, that clock of every chair.
    void KillGameClock(u16 clockId, u16 chair = protocol::kNoChair);

    // Requests. All but the client option need the own user and are false without one; otherwise they are
    // true, even when the connection is down.

    bool SendSocketData(u16 sub, ByteView data = {});

    /// Sends a protocol struct.
    template <typename Message>
        requires(!std::convertible_to<Message, ByteView>)
    bool SendSocketData(u16 sub, const Message& message) {
        return SendSocketData(sub, protocol::encode(message, GetLimits()));
    }

    bool SendUserReady();
    bool SendClientOption();
    bool SendForceExitGame();
    bool SendExitGame();
    bool SendDismissGame();

    bool OnSocketSubUserChat(ByteView) { return true; }
    bool OnSocketSubExpression(ByteView) { return true; }

    /// A scene that observes a key of its own calls this first.
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;
    void onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) final;

    void Release() {}
    CGameFrameEngine* QueryInterface(u32 /*version*/) { return this; }

protected:
    /// Both forget the own user and the game status; an override calls them first.
    virtual bool OnInitGameEngine();
    virtual bool OnResetGameEngine();

    /// False shows the network error and changes nothing else.
    virtual bool OnEventGameMessage(u16 sub, ByteView body) = 0;
    virtual bool OnEventSceneMessage(u8 gameStatus, bool lookOn, ByteView body) = 0;

    /// Also when a user's record is refreshed.
    virtual void OnEventUserEnter(IClientTableUserItem* user, bool lookOn) = 0;

    /// Of another user, whose item is valid until this returns. The player's own leave opens the lobby.
    virtual void OnEventUserLeave(IClientTableUserItem* user, bool lookOn) = 0;
    virtual void OnEventUserStatus(IClientTableUserItem* user, bool lookOn) = 0;
    virtual void OnEventCustomScore(IClientTableUserItem* /*user*/, int /*score*/) {}

    /// Both may set and kill clocks.
    virtual bool OnEventGameClockInfo(u16 chair, u32 secondsLeft, u16 clockId) = 0;
    virtual bool OnEventGameClockKill(u16 chair, u16 clockId, bool timedOut) = 0;

    /// Whether `SendExitGame` may let the player leave.
    virtual bool OnEventUserEixtGame() { return true; }

    /// No message leads to these two.
    virtual bool OnEventLookonMode(ByteView) { return true; }
    virtual void OnEventUserScore(IClientTableUserItem* /*user*/, bool /*lookOn*/) {}

    void onEnterFinished() override;
    void onExitStarted() override;

private:
    struct tagTimerItem {
        u16 chair = 0;
        u16 clockId = 0;
        u32 secondsLeft = 0;
    };

    IClientTableUserItem* UserInMessage(u16 chair) const { return m_me ? GetTableUserItem(chair) : nullptr; }
    bool SendAsUser(u16 main, u16 sub, ByteView data = {});

    bool OnFrameMessage(u16 sub, ByteView body);
    bool OnGameStatus(ByteView body);
    bool OnTableUserEnter(ByteView body);
    bool OnTableUserStatus(ByteView body);
    bool OnTableUserLeave(ByteView body);
    bool OnCustomScore(ByteView body);

    void OnPulse();
    void EndClock(std::size_t index, bool timedOut);

    static inline CGameFrameEngine* m_pGameFrameEngine = nullptr;

    u16 m_kind;
    CTableUserManager m_users;
    IClientTableUserItem* m_me = nullptr;
    protocol::GameStatus m_status;
    std::vector<tagTimerItem> m_clocks; ///< In the order of their starting.
    engine::Timer m_pulse;
    NetworkObservation m_frameMessages;
    NetworkObservation m_gameMessages;
    LocalObservation m_localMessages{LOCAL_KEY_GAME_FRAME, this};
};
