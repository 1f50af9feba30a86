#pragma once

#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/Table/StatusBar.h"
#include "core/message/Observation.h"
#include "core/message/STMessage.h"
#include "engine/base/Scheduler.h"
#include "engine/gfx/Pictures.h"
#include "engine/ui/Widget.h"

namespace Table {

class DismissGameLayer;
class TableChat;

struct Invitation {
    u32 roomNumber = 0;
    std::string title;
    std::string description;
};

/// A live table without its game: talk, the dissolve vote, the status bar, the room's buttons and the way
/// back to the lobby. A game's scene
/// - runs the frame's `init`, builds its table and then calls `InitTable`;
/// - passes on the game messages that it does not know, and every local command;
/// - calls `StartTimerCheck` and `pushDismissGameDialog` for each snapshot.
class TableScene : public CGameFrameEngine {
public:
    ~TableScene() override;

    const Options& GetOptions() const { return m_options; }

    /// The point from which the offsets of a seat's bubbles count.
    virtual engine::Vec2 GetSeatOrigin(u16 /*view*/) const { return {}; }

    /// Handles the chat panel's commands.
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

protected:
    explicit TableScene(const Options& options);

    /// Handles chat, the network check and the vote; any other message is accepted and ignored.
    bool OnEventGameMessage(u16 sub, ByteView body) override;

    bool OnResetGameEngine() override;

    /// Binds the status bar and "Btn_Invite", "Btn_ExitGame", "Btn_Dissolve", "Btn_IM", "Btn_Set" and
    /// "Btn_Chat" of `layout`, and adds the bubbles and the recording overlay at z-order 95.
    /// False when a widget is missing.
    [[nodiscard]] bool InitTable(const engine::Node& layout);

    /// Gives a button the table's press effect and click sound, and `onClick`.
    void BindButton(engine::Widget& button, std::function<void()> onClick);

    /// Starts the network check and the status bar's beat, or starts them afresh.
    void StartTimerCheck();

    /// Shows a snapshot's vote, if one is running, in place of any that is open.
    void pushDismissGameDialog(const protocol::CMD_S_StatusDismissGame& vote);

    /// Disconnects and fades to the lobby.
    void LeaveToLobby();

    virtual Invitation GetInvitation() const = 0;

    /// Once the room's result has come, a dissolve only shows its text, so that the result can be read.
    virtual bool HasRoomEnded() const = 0;

    /// The server has announced the vote's outcome.
    virtual void OnVoteEnded() {}

    virtual void OnEventClickedSet();

    /// The back key, while no dialog is open: the settings, where a desktop game has its menu. Nothing leaves
    /// the table without a question.
    virtual void OnEventBackKey() { OnEventClickedSet(); }

    void onExitStarted() override;
    void onKeyReleased(engine::Key key) override;

    engine::Widget* m_pBtnInvite = nullptr;
    engine::Widget* m_pBtnExitGame = nullptr;
    engine::Widget* m_pBtnDissolve = nullptr;

private:
    void OnEventClickedInvite();
    void OnEventClickedExitGame();
    void OnEventClickedDissolve();
    void OnEventClickedIM();

    void OnTimerCheck();
    void SendNetCheck();
    bool OnSubNetCheck(ByteView body);

    bool OnSubDismissRequest(ByteView body);
    bool OnSubDismissAnswer(ByteView body);
    bool OnSubDismissResult(ByteView body);
    void CloseVote();
    void CustomRoomCallback(engine::Node*, EMClicked) { LeaveToLobby(); }

    Options m_options;
    engine::SheetLease m_chatSheet{"SharedRes/chat"};
    engine::SheetLease m_expressionSheet{"SharedRes/Expression"};
    StatusBar m_statusBar;
    std::unique_ptr<TableChat> m_chat;
    DismissGameLayer* m_pDismissLayer = nullptr;
    engine::Timer m_check;
    LocalObservation m_choices{LOCAL_KEY_GAME_SCENE, this};
};

} // namespace Table
