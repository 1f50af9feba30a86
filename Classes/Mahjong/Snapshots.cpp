/*
 * Rebuilds the table from a snapshot of the room, with one Restore for each kind of snapshot:
 * between hands, in the opening steps of a hand, or in play. Each prepares a fresh HandState and
 * passes it to Resume, which clears the old hand, stops the clocks and takes over state, room and
 * phase. Only then are the seats drawn, since the drawing reads m_state.
 */
#include "Classes/Mahjong/HandFlow.h"

namespace Mahjong {
namespace {

/// Where an own discard counts as let go when the table was not there to see it.
constexpr engine::Vec2 kUnseenDiscardPoint{1000, 100};

} // namespace

void HandFlow::Resume(HandState state, const protocol::RoomInfo& room, Phase phase) {
    Reset();
    m_frame.KillGameClock(CGameFrameEngine::kAllClocks);
    m_view.Clock().SetTimerVisible(false);
    m_view.ForAllSeats(phase == Phase::Free ? &SeatView::SetUserInfoLayerPos
                                            : &SeatView::SetUserInfoLayerPostion);

    m_state = std::move(state);
    m_room = room;
    m_view.Board().SetRoomRuleInfo(room.number, room.rules);
    m_view.Board().SetGameLogo(room.rules);
    ShowCounters();
    SetPhase(phase);
}

void HandFlow::Restore(const CMD_S_StatusFree& free) {
    HandState state(m_variant);
    state.m_cbLeftCardCount = m_variant.dialect.wallAfterDeal();
    Resume(std::move(state), free.room, Phase::Free);
    // Has to follow Resume, which sets the room asked here and shows the counters hidden here.
    if (m_room.handsPlayed() == 0) {
        m_view.Board().HideCounters();
    }
}

bool HandFlow::Restore(const CMD_S_StatusDispathThree& opening, Phase phase) {
    HandState state(m_variant);
    // Read into a local state first, so that a snapshot that fails returns before Resume has
    // touched the table.
    if (!state.Restore(opening, Me())) {
        return false;
    }
    Resume(std::move(state), opening.room, phase);
    ShowDealtTable();

    // The same done flags mean a finished swap in the swap phase and a chosen suit otherwise, so
    // each seat has one mark set from them and the other cleared.
    const bool swaps = phase == Phase::Swap;
    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        SeatOf(chair).SetDispathCardUser(swaps && opening.done[chair]);
        SeatOf(chair).SetSelectUser(!swaps && opening.done[chair]);
    }
    if (!opening.done[Me()]) {
        swaps ? BeginSwap() : BeginMissingSuit();
    }
    return true;
}

bool HandFlow::Restore(const CMD_S_StatusPlay& play) {
    HandState state(m_variant);
    if (!state.Restore(play, Me())) {
        return false;
    }
    Resume(std::move(state), play.room, Phase::Play);
    SeatOf(m_state.m_wBankerChair).Panel().SetVisibleZhuang(true);

    // The own drawn tile stands apart only on the own turn and while it is still among the tiles.
    const bool holdsDrawn = play.current == Me() && play.tiles.contains(play.drawn);
    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        const SeatState& seat = m_state.seats[chair];
        SeatOf(chair).River().SetCardData(seat.m_cbDiscardCard);
        SeatOf(chair).ShowMelds(seat.m_WeaveItemArray);
        if (seat.m_cbMissingSuit) {
            SeatOf(chair).ShowMissingSuit(*seat.m_cbMissingSuit);
        }
        // For other chairs the turn alone decides. If the own chair is 0 and the current one 2,
        // chair 2 has its last tile apart and the rest go through KeepPlaceOfLastTurn.
        const bool lastApart = chair == Me() ? holdsDrawn : chair == play.current;
        ShowHand(chair, lastApart, holdsDrawn ? play.drawn : kNoTile);
        if (!lastApart) {
            KeepPlaceOfLastTurn(chair);
        }
    }
    m_view.OwnHand().SetColorMark(m_state.seats[Me()].m_cbMissingSuit);

    if (play.discard) {
        SeatOf(play.discard->chair).SetOutCardInfo(play.discard->tile);
        m_view.SetDiscUser(play.discard->chair);
        if (play.discard->chair == Me()) {
            m_view.OwnHand().SetOutCardPoint(kUnseenDiscardPoint);
        }
    }
    for (std::size_t index = 0; index < m_state.wins.size(); ++index) {
        ShowWin(index);
    }

    // With no action on offer the turn simply goes on; otherwise the choice is shown again and its
    // clock starts anew with the full kTurnSeconds.
    if (play.offer.mask == ACTION_NONE) {
        BeginTurn({});
    } else {
        ShowOperateControl(play.offer);
        m_frame.SetGameClock(Me(), CLOCK_OPERATE, kTurnSeconds);
    }
    return true;
}

} // namespace Mahjong
