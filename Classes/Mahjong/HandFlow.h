#pragma once

#include "Classes/Mahjong/View/ChoicePanels.h"
#include "Classes/Mahjong/View/ControlLayer.h"
#include "Classes/Mahjong/View/TableView.h"
#include "Classes/PlatForm/GameFrameEngine.h"

namespace Mahjong {

// The ids of the game clocks.
inline constexpr u16 CLOCK_OPERATE = 202;
inline constexpr u16 CLOCK_OUT_CARD_ENABLE =
    203; ///< Enables the discard when it runs out; nothing starts it.
inline constexpr u16 CLOCK_DISPATH_THREE = 208;
inline constexpr u16 CLOCK_DING_QUE = 209;

/// A hand at a live table, from the deal to the open tiles: it takes the server's messages and the player's
/// moves to the state, and the state to the view. The server decides every rule.
///
/// Whatever returns false has changed nothing; a message's handler has also written the assertion line.
class HandFlow {
public:
    /// All of it outlives the flow.
    struct Parts {
        const Variant& variant;
        CGameFrameEngine& frame;
        TableView& view;
        CControlLayer& bar;
        ChoicePanels& choices;
    };

    explicit HandFlow(const Parts& parts);
    virtual ~HandFlow() = default;

    const HandState& State() const { return m_state; }
    const protocol::RoomInfo& Room() const { return m_room; }

    template <typename Struct>
    std::optional<Struct> Decode(ByteView data) const {
        return protocol::decode<Struct>(data, m_variant.dialect.limits(Me()));
    }

    /// Forgets the hand and takes it off the table.
    void Reset();

    // Each snapshot replaces whatever was there (Snapshots.cpp).
    void Restore(const CMD_S_StatusFree& free);
    [[nodiscard]] bool Restore(const CMD_S_StatusDispathThree& opening, Phase phase);
    [[nodiscard]] bool Restore(const CMD_S_StatusPlay& play);

    // From the deal to the first turn (Opening.cpp).
    void StartHand(const CMD_S_GameStart& deal);
    /// The tiles appear once the panels have made room for them, or before the next message if that is
    /// sooner.
    void ShowDealIfPending();
    void OnEventClickedDispathCard();
    bool OnSubDispathThreeCard(ByteView data);
    bool OnSubDispathThreeCardFinish(ByteView data);
    void OnEventClickedDingQueWan() { ChooseMissingSuit(0); }
    void OnEventClickedDingQueTiao() { ChooseMissingSuit(1); }
    void OnEventClickedDingQueTong() { ChooseMissingSuit(2); }
    bool OnSubDingQue(ByteView data);
    bool OnSubDingQueFinish(ByteView data);

    // Play.
    bool OnSubSendCard(ByteView data);
    bool OnSubOutCard(ByteView data);
    bool OnSubOperateNotify(ByteView data);
    bool OnSubOperateResult(ByteView data);
    bool OnSubBackGangWeave(ByteView data);
    bool OnSubUserChiHu(ByteView data);
    bool OnSubGangScore(ByteView data);
    bool OnSubBackGangScore(ByteView data);
    void EndHand(const CMD_S_GameEnd& end);

    /// What the action bar or its chooser has posted.
    void OnAnswer(const CMD_C_OperateCard& answer);

    void SetScore(u16 chair, i32 score);

    void OnClockTick(u16 chair, u32 secondsLeft, u16 clockId);
    void OnClockKilled(u16 chair);

protected:
    /// Those of the hand's `kongs` that the player may declare in a turn that began with `drawn`.
    virtual tagGangCardResult AllowedKongs(tagGangCardResult kongs, Tile drawn) const;

    /// A seat calls its action aloud.
    virtual void Call(u8 gender, u8 action) const;

    /// For a game whose wins are told only with the hand's end.
    virtual void AnnounceWins(const WinList& /*wins*/) {}

    u16 Me() const { return m_frame.GetMeChairID(); }
    bool IsSeated(u16 chair) const { return m_frame.GetTableUserItem(chair) != nullptr; }
    SeatView& SeatOf(u16 chair) const { return m_view.SeatOf(chair); }
    void CallFor(u16 chair, u8 action) const;

private:
    static constexpr u32 kTurnSeconds = 15;

    void SetPhase(Phase phase);
    void Resume(HandState state, const protocol::RoomInfo& room, Phase phase);

    void ShowCounters();
    /// The counters, the banker's mark and every hand, the banker's with its last tile apart.
    void ShowDealtTable();
    /// `last` goes to the end of the own hand.
    void ShowHand(u16 chair, bool lastApart, Tile last = kNoTile);
    /// After a snapshot: lays a seat that waits for its next draw out where the table had it.
    void KeepPlaceOfLastTurn(u16 chair);
    /// Whether a tile that `chair` discarded lies anywhere: in its river, waiting, in a meld or won.
    bool HasDiscarded(u16 chair) const;
    void ShowWin(std::size_t index);
    void ShowDiscard(const CMD_S_OutCard& out);

    void ShowDeal();
    void BeginSwap();
    void ShowSwapDirection(u16 partner);
    void SlideIn(const SwapTiles& received);
    void BeginMissingSuit();
    void ChooseMissingSuit(Suit suit);
    /// The current chair's turn without a draw.
    void BeginTurn(Offer offer);

    bool OnOutCard(Tile tile);
    void ShowOperateControl(Offer offer);
    void WithdrawOffer();
    void AddScores(const PerSeat<i64>& changes);

    const Variant& m_variant;
    CGameFrameEngine& m_frame;
    TableView& m_view;
    CControlLayer& m_bar;
    ChoicePanels& m_choices;

    HandState m_state;
    protocol::RoomInfo m_room;
    PerSeat<i32> m_lSeatScore{};
    // The offer that the bar shows. The deal's waits, with a mask of its own, until the tiles appear.
    Tile m_cbPendingTile = kNoTile;
    u8 m_cbPendingMask = ACTION_NONE;
    u8 m_cbStartActionMask = ACTION_NONE;
    engine::Timer m_dealDelay;
    engine::Timer m_swapPause;
};

} // namespace Mahjong
