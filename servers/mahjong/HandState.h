#pragma once

#include "protocol/mahjong/Messages.h"

#include <deque>

namespace servers::mahjong {

using namespace protocol::mahjong;
using protocol::kNoChair;
using protocol::PerSeat;

struct Seat {
    TileCounts hand{}; ///< A winner's includes the winning tile.
    MeldList melds;
    std::vector<Tile> river;
    HeldPengTiles heldPengTiles;
    std::optional<SwapTiles> given; ///< Put down for the swap, and in nobody's hand until it is done.
    std::optional<Suit> missingSuit;

    Offer offer;            ///< What the seat may do and has not answered yet.
    u8 claim = ACTION_NONE; ///< Its answer on the open tile, while others still think.
    bool hasDiscarded = false;
    bool hasWon = false;
    u8 genCount = 0; ///< Of its win.

    /// The peng of that tile, or null.
    tagWeaveItem* findPeng(Tile tile);
};

/// A tile that the other seats may claim.
struct OpenTile {
    u16 provider = 0;
    Tile tile = kNoTile;
    bool completesKong = false; ///< Added to a peng instead of discarded: only a win takes it.
    bool isWon = false;
};

struct Kong {
    u16 owner = 0;
    std::optional<u16> feeder; ///< The seat whose discard it took.
    PerSeat<i32> changes{};    ///< What it did to the scores.
    bool isHandedOver = false; ///< Its income went on to a winner.
};

/// Everything on the table. After a hand it stays as the hand ended, in Phase::Free.
struct HandState {
    Phase phase = Phase::Free;
    u16 banker = kNoChair;
    std::vector<Seat> seats; ///< By chair.
    std::deque<Tile> wall;

    u16 current = kNoChair; ///< The chair that must discard.
    Tile drawn = kNoTile;   ///< Its newest tile; none after a peng.
    std::optional<OpenTile> open;
    bool followsKong = false; ///< This turn began with a replacement draw for the last of `kongs`.

    std::vector<Kong> kongs;
    WinList wins;
    PerSeat<i32> winScores{}; ///< The players see these only at the hand's end.

    u16 chairCount() const { return static_cast<u16>(seats.size()); }

    /// The chairs that have not won, in the order of play, from the one after `chair` to the one before it.
    /// Play runs anticlockwise on the screen, which is towards the lower chairs.
    std::vector<u16> rivalsOf(u16 chair) const;

    /// The discard that lies in the middle of the table, in no river yet.
    std::optional<CMD_S_OutCard> waitingDiscard() const;

    /// Whether the hand waits for a move of that chair.
    bool awaits(u16 chair) const;
    bool awaitsAnyone() const;

    /// What the kongs have done to the scores so far.
    PerSeat<i32> kongScores() const;
};

} // namespace servers::mahjong
