#pragma once

#include "servers/mahjong/Hand.h"

namespace servers::mahjong {

/// The referee of all four mahjong games.
///
/// A deck is dealt chair by chair from chair 0, each its whole hand at once, and the rest is drawn from the
/// front, replacements too. Chair 0 is the first banker, and play runs towards the lower chairs.
class MahjongReferee : public Referee {
public:
    explicit MahjongReferee(TableHost& host);

    const HandState& state() const { return m_hand.state(); }
    const Judge& judge() const { return m_judge; }

    protocol::TableCommands commands() const override { return m_judge.game().commands; }
    void deal() override;
    Verdict onMessage(u16 chair, u16 sub, ByteView data) override;
    Snapshot snapshot(u16 chair) const override;
    PerSeat<i32> scoresInHand() const override;
    GameMessage roomEnd(bool showNow) const override;

private:
    template <typename Struct>
    Verdict play(u16 chair, ByteView data);

    /// Lets every computer player that the hand awaits start to think.
    void wakeComputers();
    bool mayMove(u16 chair) const { return !m_hand.isPaused() && state().awaits(chair); }

    TableHost& m_host;
    Judge m_judge;
    Hand m_hand;
    PerSeat<bool> m_isThinking{};
};

} // namespace servers::mahjong
