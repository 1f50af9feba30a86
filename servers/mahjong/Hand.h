#pragma once

#include "servers/Referee.h"
#include "servers/mahjong/Scoring.h"

namespace servers::mahjong {

/// Runs one hand after another from the deal to the result: checks each move, changes the table, tells the
/// players and keeps the recording. It does not know who is a person.
class Hand {
public:
    using Verdict = Referee::Verdict;

    /// `onResume` is called when a pause has ended and the hand has gone on by itself.
    Hand(TableHost& host, const Judge& judge, std::function<void()> onResume);

    const HandState& state() const { return m_state; }

    /// The hand stands still for an animation or for the players to look. Moves are taken all the same.
    bool isPaused() const { return m_pause != 0; }

    void deal();

    Verdict play(u16 chair, const CMD_C_DispathThreeCard& move);
    Verdict play(u16 chair, const CMD_C_DingQue& move);
    Verdict play(u16 chair, const CMD_C_OutCard& move);
    Verdict play(u16 chair, const CMD_C_OperateCard& move);

private:
    // Before play: Opening.cpp.
    void finishSwap();
    void finishMissingSuits();
    void beginPlay();
    void announceTurn(Tile drawn);

    Verdict actOnOwnTurn(u16 chair, const CMD_C_OperateCard& move);
    Verdict answerClaim(u16 chair, const CMD_C_OperateCard& move);
    void openTile(const OpenTile& open);
    void resolveClaims();
    void passTurnFrom(u16 chair);
    void draw(u16 chair, bool followsKong);
    void endTurn();
    void peng(u16 chair);
    void kong(u16 chair, Tile tile);
    void takeBackKong();
    void win(u16 chair);
    void announceMeld(const CMD_S_OperateResult& meld);
    void finish();

    /// Takes the next step if it waits for nobody.
    void advance();
    /// Replaces a running pause, together with what was to follow it.
    void pause(Seconds delay, std::function<void()> then = {});

    const Dialect& game() const { return m_judge.game(); }

    template <typename Struct>
    void send(u16 chair, const Struct& message) {
        m_host.send(chair, *game().subOf(Struct::kMessage), message);
    }

    template <typename Struct>
    void broadcast(const Struct& message) {
        m_host.broadcast(*game().subOf(Struct::kMessage), message);
    }

    TableHost& m_host;
    const Judge& m_judge;
    std::function<void()> m_onResume;
    HandState m_state;
    TimerId m_pause = 0;
};

} // namespace servers::mahjong
