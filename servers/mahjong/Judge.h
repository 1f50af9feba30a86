#pragma once

#include "rules/Mahjong/FanLogic.h"
#include "servers/mahjong/HandState.h"

namespace servers::mahjong {

/// What a complete hand is worth, before the room's cap and the bonus for drawing it oneself.
struct Appraisal {
    u32 rights = 0;
    int fan = 0;
    u8 genCount = 0;
};

/// One game's logic under one room's rules: what a seat may do, and what its hand is worth.
class Judge {
public:
    Judge(u16 kind, u32 rules);

    const Dialect& game() const { return m_game; }
    const Mahjong::CGameLogic& logic() const { return *m_logic; }
    u32 rules() const { return m_rules; }
    int fanCap() const;

    /// Whether a kong's income goes to whoever wins on the discard after it.
    bool handsKongsOver() const { return m_handsKongsOver; }

    /// A waiting `seat` with one more `tile`; empty when that does not win. `timing` holds the rights of the
    /// moment.
    std::optional<Appraisal> appraise(const Seat& seat, Tile tile, u32 timing = 0) const;

    /// The win that `chair` could declare now, on its own draw or on the open tile.
    std::optional<Appraisal> appraiseWin(const HandState& state, u16 chair) const;

    /// The tiles that would complete a waiting seat, without those of which it holds all four.
    std::vector<Tile> winningTiles(const Seat& seat) const;

    /// The kongs that the current chair may declare.
    Mahjong::tagGangCardResult kongChoices(const HandState& state) const;

    /// For the current chair after a draw, and for any other on the open tile.
    Offer offerFor(const HandState& state, u16 chair) const;

private:
    u32 timingRights(const HandState& state, u16 chair) const;
    u8 claimsOnDiscard(const HandState& state, const Seat& seat) const;

    const Dialect& m_game;
    u32 m_rules;
    const Mahjong::CGameLogic* m_logic = nullptr;
    const Mahjong::CFanLogic* m_fans = nullptr; ///< Null in a game without fans.
    u32 m_extraFanRights = 0;                   ///< Worth a fan each here, though the logic only names them.
    bool m_plainHandWinsOnDiscard = true;
    bool m_handsKongsOver = false;
    bool m_handsGenOver = false;
};

} // namespace servers::mahjong
