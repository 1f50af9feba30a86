/*
 * Connects a table's host to the rules of a hand: client messages are decoded into moves for
 * m_hand, and the hand's state is turned into snapshots. Computer seats go through the same
 * m_hand.play as people, after a delay. wakeComputers schedules them, and it runs after each
 * client message, after each computer move and whenever the hand calls it back. m_isThinking is
 * the state that these paths share.
 */
#include "servers/mahjong/MahjongReferee.h"

#include "protocol/mahjong/Snapshots.h"
#include "servers/mahjong/ComputerPlayer.h"

namespace servers::mahjong {
namespace {

/// The share of its pace for which a computer player thinks. For the rest its discard lies on view.
constexpr double kThinkingShare = 0.6;

/// What the snapshots of every phase of a hand have in common.
template <typename Status>
Status handsFor(u16 receiver, const HandState& state, const Judge& judge) {
    // Only the receiver's own tiles are listed; of the other hands a client learns just the size.
    Status status{.banker = state.banker,
                  .tiles = judge.logic().SwitchToCardData(state.seats[receiver].hand)};
    for (u16 chair = 0; chair < state.chairCount(); ++chair) {
        status.handSizes[chair] = judge.logic().GetCardCount(state.seats[chair].hand);
    }
    return status;
}

CMD_S_StatusDispathThree choosingFor(u16 receiver, const HandState& state, const Judge& judge) {
    auto status = handsFor<CMD_S_StatusDispathThree>(receiver, state, judge);
    for (u16 chair = 0; chair < state.chairCount(); ++chair) {
        status.done[chair] = !state.awaits(chair);
    }
    return status;
}

CMD_S_StatusPlay playFor(u16 receiver, const HandState& state, const Judge& judge) {
    auto status = handsFor<CMD_S_StatusPlay>(receiver, state, judge);
    status.current = state.current;
    status.offer = state.seats[receiver].offer;
    status.wall = static_cast<u8>(state.wall.size());
    status.wins = state.wins;
    status.discard = state.waitingDiscard();
    // The drawn tile is secret, so a receiver that is not the current chair gets kNoTile.
    status.drawn = receiver == state.current ? state.drawn : kNoTile;
    status.heldPengTiles = state.seats[receiver].heldPengTiles;
    for (u16 chair = 0; chair < state.chairCount(); ++chair) {
        const Seat& seat = state.seats[chair];
        status.rivers[chair] = seat.river;
        status.melds[chair] = seat.melds;
        status.missingSuits[chair] = seat.missingSuit.value_or(0);
    }
    return status;
}

} // namespace

MahjongReferee::MahjongReferee(TableHost& host)
    : m_host(host),
      m_judge(host.kind(), host.room().rules),
      m_hand(host, m_judge, [this] { wakeComputers(); }) {}

void MahjongReferee::deal() {
    m_isThinking = {};
    m_hand.deal();
}

Referee::Verdict MahjongReferee::onMessage(u16 chair, u16 sub, ByteView data) {
    switch (sub) {
    case CMD_C_OutCard::kSub:
        return play<CMD_C_OutCard>(chair, data);
    case CMD_C_OperateCard::kSub:
        return play<CMD_C_OperateCard>(chair, data);
    case CMD_C_DingQue::kSub:
        return play<CMD_C_DingQue>(chair, data);
    case CMD_C_DispathThreeCard::kSub:
        return play<CMD_C_DispathThreeCard>(chair, data);
    default:
        return Verdict::Ignored;
    }
}

template <typename Struct>
Referee::Verdict MahjongReferee::play(u16 chair, ByteView data) {
    const auto move = protocol::decode<Struct>(data, m_host.limits());
    // A payload that does not decode is Ignored and never reaches the hand.
    const Verdict verdict = move ? m_hand.play(chair, *move) : Verdict::Ignored;
    wakeComputers();
    return verdict;
}

void MahjongReferee::wakeComputers() {
    for (u16 chair = 0; chair < state().chairCount(); ++chair) {
        // The flag allows one pending move for each chair, so repeated calls while a computer
        // thinks add nothing.
        if (!m_host.isComputer(chair) || m_isThinking[chair] || !mayMove(chair)) {
            continue;
        }
        m_isThinking[chair] = true;
        m_host.after(kThinkingShare * m_host.computerPace(), [this, chair] {
            // Cleared before the move, or the wakeComputers call below would skip this chair if
            // the hand awaits it again at once.
            m_isThinking[chair] = false;
            // The hand may have moved on or paused during the delay, so the right to move is
            // tested again, and the move is chosen from the state as it is now.
            if (mayMove(chair)) {
                const Verdict verdict = std::visit([&](const auto& move) { return m_hand.play(chair, move); },
                                                   chooseMove(state(), m_judge, chair));
                QD_CHECK(verdict == Verdict::Accepted);
                wakeComputers();
            }
        });
    }
}

Referee::Snapshot MahjongReferee::snapshot(u16 chair) const {
    const auto complete = [this](auto status) {
        status.room = m_host.room();
        status.vote = m_host.vote();
        return Snapshot{*m_judge.game().statusOf(state().phase), protocol::encode(status, m_host.limits())};
    };
    if (state().phase == Phase::Free) {
        return complete(CMD_S_StatusFree{.banker = state().banker});
    }
    // Swap and MissingSuit share one status, in which done marks the seats that are no longer
    // awaited.
    return state().phase == Phase::Play ? complete(playFor(chair, state(), m_judge))
                                        : complete(choosingFor(chair, state(), m_judge));
}

// Outside play every seat shows zero. During play only the kong scores are reported; winScores is
// left out.
PerSeat<i32> MahjongReferee::scoresInHand() const {
    return state().phase == Phase::Play ? state().kongScores() : PerSeat<i32>{};
}

GameMessage MahjongReferee::roomEnd(bool showNow) const {
    const CMD_S_GameBigEnd end{.showNow = showNow, .totals = m_host.totals()};
    return {*m_judge.game().subOf(Message::GameBigEnd), protocol::encode(end, m_host.limits())};
}

} // namespace servers::mahjong
