#pragma once

#include "Classes/Mahjong/Variant.h"
#include "protocol/mahjong/Snapshots.h"

namespace Mahjong {

using protocol::kNoChair;
using protocol::PerSeat;

/// What an action of several bits does to the table: a kong goes before a peng, and a peng before a win.
constexpr u8 MainAction(u8 action) {
    for (const u8 bit : {ACTION_GANG, ACTION_PENG, ACTION_CHI_HU}) {
        if (action & bit) {
            return bit;
        }
    }
    return action;
}

struct SeatState {
    /// A winner's includes the winning tile.
    u8 m_cbHandCount = 0;
    /// Of a hand that can be seen: the player's own, and every hand in a playback.
    std::optional<TileCounts> tiles;
    MeldList m_WeaveItemArray;
    HeldPengTiles m_cbHeldPengTile;
    std::vector<Tile> m_cbDiscardCard;
    std::optional<Suit> m_cbMissingSuit;

    /// 13 between its turns and 14 while it must discard.
    int Total() const { return m_cbHandCount + static_cast<int>(m_WeaveItemArray.size()) * kMeldSize; }
    int CountOf(Tile tile) const { return tiles ? (*tiles)[indexOf(tile)] : 0; }

    /// False, and nothing changes, when the hand would hold less than one tile or more than it may. Of a hand
    /// that cannot be seen only the number counts.
    [[nodiscard]] bool Add(Tiles added);
    [[nodiscard]] bool Remove(Tiles removed);
};

/// What a client knows of a hand. It takes decoded messages, whose chairs and tiles are in range, and checks
/// them against the running totals: an operation that returns false has changed nothing.
struct HandState {
    std::vector<SeatState> seats; ///< By chair.
    u16 m_wBankerChair = kNoChair;
    u16 m_wCurrentChair = kNoChair; ///< The chair that must discard.
    u8 m_cbLeftCardCount = 0;
    std::optional<CMD_S_OutCard> discard; ///< The one that waits in the middle.
    WinList wins;                         ///< In their order.

    explicit HandState(const Variant& variant) : seats(variant.dialect.seats()), m_variant(&variant) {}

    /// Starts a hand in which no tile can be seen yet.
    void Deal(u16 bankerChair);
    void Reveal(u16 chair, Tiles tiles);

    [[nodiscard]] bool Restore(const CMD_S_StatusDispathThree& opening, u16 ownChair);
    [[nodiscard]] bool Restore(const CMD_S_StatusPlay& play, u16 ownChair);

    // The tiles of a hand that cannot be seen are not looked at.
    [[nodiscard]] bool GiveSwapTiles(u16 chair, const SwapTiles& given);
    [[nodiscard]] bool FinishSwap(const PerSeat<SwapTiles>& received);
    [[nodiscard]] bool Draw(u16 chair, Tile tile);

    /// The tile waits in the middle until a meld or a win takes it, or `LandDiscard` does.
    [[nodiscard]] bool Discard(const CMD_S_OutCard& out);
    /// Moves the waiting discard into its river and returns it.
    std::optional<CMD_S_OutCard> LandDiscard();

    /// Only a peng or a kong makes a meld, but any action takes the waiting discard.
    [[nodiscard]] bool Meld(const CMD_S_OperateResult& result);
    [[nodiscard]] bool RevertKong(const CMD_S_BackGangWeave& robbed);
    [[nodiscard]] bool Win(const CMD_S_UserChiHu& win);

    /// A hand that can be seen, ascending with the missing suit last; `last`, if it is held, goes to the end.
    TileList TilesOf(u16 chair, Tile last = kNoTile) const;

    /// Whether the chair's kong of that tile lies face down.
    bool IsConcealedKong(u16 chair, Tile tile) const;

    bool IsDealt() const { return m_wBankerChair != kNoChair; }
    u16 ChairCount() const { return static_cast<u16>(seats.size()); }

private:
    bool Resume(u16 bankerChair, const PerSeat<u8>& handSizes, Tiles ownTiles, u16 ownChair);

    const Variant* m_variant;
};

} // namespace Mahjong
