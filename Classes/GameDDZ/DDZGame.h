/*
 * Declares the live table scene, whose methods all work on one hand state, m_state, and one view,
 * m_view. A message is decoded within kLimits, checked, applied to the state and then shown at the
 * seats; a click goes the other way and leaves through Send. Chairs are the server's numbering and
 * views are places on the screen, and SwitchViewChairID links the two through the own chair.
 */
#pragma once

#include "Classes/GameDDZ/CutPrompt.h"
#include "Classes/GameDDZ/HandState.h"
#include "Classes/GameDDZ/TableOptions.h"
#include "Classes/GameDDZ/TableView.h"
#include "Classes/GameDDZ/TurnButtons.h"
#include "Classes/Table/ChatLayer.h"
#include "Classes/Table/DismissGameLayer.h"
#include "Classes/Table/TableScene.h"
#include "Classes/Table/UserTalk.h"
#include "Classes/Table/VoiceQueue.h"
#include "protocol/landlord/Snapshots.h"

namespace DDZ {

using Table::ChatExpression;
using Table::ChatLayer;
using Table::DismissGameLayer;
using Table::ShortMessageItem;
using Table::tagUserVoice;
using Table::UserTalk;

// The declarations below use these types only through pointers and references, so their full
// definitions are not needed here.
class CDDZBigResult;
class CDDZLittleResult;
class DissolveTop;
struct tagDDZScore;

// The ids must differ from each other, because clocks are started and killed by id. A further
// clock also has to be added to the list in StopClocks, or it would run on into the next turn.
inline constexpr u16 CLOCK_DDZ_OUT_CARD = 200;
inline constexpr u16 CLOCK_DDZ_FIRST_CALL = 201;
inline constexpr u16 CLOCK_DDZ_CALL = 202;

/// The live table of landlord poker. A handler checks its message against the hand state before it changes
/// that state or the view.
class CDDZGame : public Table::TableScene {
public:
    CDDZGame() : TableScene(kTableOptions) {}

    bool init() override;

    // The result depends on the own chair, so it has no meaning before the own user is seated.
    u16 SwitchViewChairID(u16 chair) const override { return ViewSeatOf(chair, GetMeChairID()); }
    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

    /// Folds the menu away when the touch is outside it.
    bool onTouchBegan(const engine::Touch& touch) override;

    /// Closes the exit dialog, if it is open.
    void DeleteDissolve();

    // No message or button leads to these.
    bool OutCrad(ByteView body);
    // Accepts whatever it is given and changes nothing.
    bool ToViewPreviousRoundCard(ByteView) { return true; }
    bool SetRoomCardReward(ByteView) { return true; }
    void OnEventClickedChat();

protected:
    bool OnEventGameMessage(u16 sub, ByteView body) override;
    bool OnEventSceneMessage(u8 gameStatus, bool lookOn, ByteView body) override;
    bool OnResetGameEngine() override;

    void OnEventUserEnter(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserLeave(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserStatus(IClientTableUserItem* user, bool lookOn) override;
    void OnEventUserScore(IClientTableUserItem* user, bool lookOn) override;
    void OnEventCustomScore(IClientTableUserItem* user, int score) override;
    bool OnEventGameClockInfo(u16 chair, u32 secondsLeft, u16 clockId) override;
    bool OnEventGameClockKill(u16 chair, u16 clockId, bool timedOut) override;

    Table::Invitation GetInvitation() const override;
    // Stays true until the player clicks ready or ResetGameSence clears the table, and meanwhile
    // keeps leaving players' seats filled.
    bool HasRoomEnded() const override { return m_roomEnded; }
    // When the vote is over, a question about leaving that is still open has lost its purpose.
    void OnVoteEnded() override { DeleteDissolve(); }
    void OnEventClickedSet() override;
    /// Opens the function menu, or folds it away; the results, which stand above it, keep it shut.
    void OnEventBackKey() override;

private:
    template <typename Message>
    static std::optional<Message> Decode(ByteView body) {
        // Gives an empty optional for a body that does not decode, so callers must test the result
        // before they read a field.
        return protocol::decode<Message>(body, kLimits);
    }
    // The number comes from the message type itself, so a message cannot go out under another
    // one's number.
    void Send(const auto& message) { SendSocketData(message.kSub, message); }

    // Expects a server chair. A view index passed here would be converted a second time and could
    // reach the wrong seat, and kNoChair has to be sorted out by the caller.
    Seat& SeatOf(u16 chair) { return m_view->GetSeat(SwitchViewChairID(chair)); }
    // Needs no conversion, because the own player has the same view seat whatever the chair.
    Seat& OwnSeat() { return m_view->GetSeat(kOwnView); }
    // Reads m_state.currentChair, so a handler has to store the new chair before it asks.
    bool IsOwnTurn() const { return m_state.currentChair == GetMeChairID(); }

    // The room: DDZGame.cpp
    bool BindButtons();
    void ShowMenu(bool open);
    void OnEventClickedDissolveTop();
    void OnEventClickedAvatar(u16 view);
    void OnEventClickedPrepare();
    void SetRoomNumInfo(u32 number);
    void SetJuShuInfo(u16 played, u16 total);
    void ShowOwner();
    void HideRoomButtons();
    void ResetGameSence();
    void ShowHand(u16 chair);
    void StartClock(u16 clockId);
    void StopClocks();

    // The snapshots: DDZGameSnapshots.cpp
    template <typename Snapshot>
    bool Restore(ByteView body);
    bool RestoreFree(ByteView body);
    void RestoreRoom(const protocol::RoomInfo& room);
    // The static type of the snapshot picks the overload, so a further phase needs its own
    // snapshot type and its own overload.
    void RestorePhase(const CMD_S_StatusCall& snapshot);
    void RestorePhase(const CMD_S_StatusCallBanker& snapshot);
    void RestorePhase(const CMD_S_StatusBankerKnown& snapshot);
    void RestorePhase(const CMD_S_StatusPlay& snapshot);

    // The deal and the calling: DDZGameCalling.cpp
    bool OnSubGameStart(ByteView body);
    bool OnSubCallScore(ByteView body);
    bool OnSubGameQiangD(ByteView body);
    bool OnSubBankerInfo(ByteView body);
    bool OnStartCutCard(ByteView body);
    void BeginHand(const HandState& state, u8 baseScore);
    void ShowCalls(const PerChair<u8>& scores);
    void ShowLandlord(u16 landlord);
    // Tests one bit of the room rules: set means that players bid with scores, clear means that
    // they take or decline the landlord's role.
    bool CallsScores() const { return m_rules & RULE_DDZ_CALL_SCORE; }
    void OnEventClickedGrad();
    void OnEventClickedRod();
    void OnEventClickeCallScore(u8 score);
    void OnEventClickedOKCut();
    void OnEventClickedCancelCut() {}

    // The play: DDZGamePlay.cpp
    bool OnSubOutCard(ByteView body);
    bool OnSubPassCard(ByteView body);
    void ShowOutCard(u16 chair, const CardList& play, const CardList& previous);
    void ShowStakes(u16 multiple, const PerChair<u8>& bombs);
    void HidePasses();
    void BeginTurn(u16 chair);
    void Say(u16 chair, std::string_view remark) const;
    CardList GetSelection();
    void CheckCallBack();
    void OnEventClickedOutCard();
    void OnEventClickedDot();
    void OnEventClickedReelect();
    void OnEventClickedHint();

    // The results: DDZGameResults.cpp
    bool OnSubGameEnd(ByteView body);
    bool OnSubGameBigEnd(ByteView body);
    void ShowHandResult(const tagDDZScore& score, const CMD_S_GameConclude& conclude);
    void OnResultCommand(int command);

    // The client's own copy of the hand. Handlers change it before they draw, since ShowHand and
    // BeginTurn read it.
    HandState m_state;
    CardList m_sentPlay; ///< Already out of the own hand; kept until the server repeats it.

    u32 m_roomNumber = 0;
    u32 m_ownerId = 0;
    // A set of bits, read by CallsScores and by the bomb cap in the invitation.
    u32 m_rules = 0;
    u16 m_handNumber = 0;
    u16 m_totalHands = 0;
    // Consumed by the first ready click, which shows the invite button again.
    bool m_roomNotStarted = false;
    bool m_roomEnded = false;

    // This pointer, the two results and the three bound nodes are filled in by init and used
    // without a test afterwards.
    TableView* m_view = nullptr;
    TurnButtons m_buttons;
    CutPrompt m_cutPrompt;
    engine::Node* m_readyButton = nullptr;
    engine::Node* m_menuButton = nullptr;
    engine::Node* m_menu = nullptr;
    CDDZLittleResult* m_handResult = nullptr;
    CDDZBigResult* m_roomResult = nullptr;
    // Null while no exit dialog is open; DeleteDissolve empties it as it removes the dialog.
    DissolveTop* m_exitDialog = nullptr;
    engine::Timer m_resultDelay;
};

} // namespace DDZ
