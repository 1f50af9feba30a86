#pragma once

#include "protocol/mahjong/Tiles.h"

namespace Mahjong {

using namespace protocol::mahjong;

using Tiles = std::span<const Tile>;
using Melds = std::span<const tagWeaveItem>;

/// The tiles of the kongs that a seat may declare.
using tagGangCardResult = QDFixedList<Tile, 4>;

/// One way of reading a complete hand as four melds and a pair. The declared melds come first.
struct tagAnalyseItem {
    Tile eye = kNoTile;
    std::array<u8, kMaxMelds> kinds{};
    std::array<Tile, kMaxMelds> centres{};
    std::array<std::array<Tile, kMeldSize>, kMaxMelds> tiles{}; ///< All kNoTile for a declared meld.
};

/// What every game of the family does with tiles; each game's CGameLogic adds its differences. It holds no
/// state. A bad argument writes the assertion line, and a removal that fails leaves the hand as it was.
class CGameLogic {
public:
    virtual ~CGameLogic() = default;

    /// Also true for the seven honours of a fourth suit, which are never dealt and have no place in a hand.
    virtual bool IsValidCard(Tile tile) const;

    u8 SwitchToCardIndex(Tile tile) const;
    virtual Tile SwitchToCardData(u8 index) const;

    TileCounts SwitchToCardIndex(Tiles tiles) const;
    /// Ascending.
    TileList SwitchToCardData(const TileCounts& hand) const;
    /// Ascending, with the missing suit last.
    TileList SwitchToCardData(const TileCounts& hand, Suit missingSuit) const;

    bool RemoveCard(TileCounts& hand, Tile tile) const;
    bool RemoveCard(TileCounts& hand, Tiles tiles) const;
    bool RemoveCard(TileList& hand, Tiles tiles) const;

    /// A meld's three or four tiles, the centre first; none for any other kind.
    virtual TileList GetWeaveCard(u8 kind, Tile centre) const;

    /// The concealed kongs, ascending, then the added ones in the order of the melds.
    tagGangCardResult AnalyseGangCard(const TileCounts& hand, Melds melds) const;

    /// The suit with the fewest tiles; a tie goes to the lower one.
    Suit SelectDingQue(const TileCounts& hand) const;
    /// The three lowest tiles of the shortest suit that has three.
    TileList SelectDispathThreeCard(const TileCounts& hand) const;

    /// Every split of a hand that includes its winning tile; none when it is not complete.
    std::vector<tagAnalyseItem> AnalyseCard(const TileCounts& hand, Melds melds) const;

    // The action bits with which `hand` could take `tile`.
    u8 EstimateEatCard(const TileCounts& hand, Tile tile) const;
    u8 EstimatePengCard(const TileCounts& hand, Tile tile) const;
    u8 EstimateGangCard(const TileCounts& hand, Tile tile) const;

    /// Of two claims on one tile the higher rank prevails: 4 a win, 3 a kong, 2 a peng, 1 a chi.
    virtual u8 GetUserActionRank(u16 mask) const;
    /// No win outranks another.
    u16 GetChiHuActionRank(u32 /*rights*/) const { return 0; }

    u8 GetCardCount(const TileCounts& hand) const;
    /// False for an empty list.
    bool SortCardList(TileList& tiles) const;

    /// The game's whole set: suit by suit, the values 1 to 9 four times over.
    Tiles GetCardDataArray() const { return m_cbCardDataArray; }
    /// The first `count` tiles of the set in a random order.
    std::vector<Tile> RandCardData(std::size_t count) const;

protected:
    /// The set holds `firstSuit` and the suits above it.
    explicit CGameLogic(Suit firstSuit = 0);

    /// `hand` with one more `tile`.
    TileCounts WithCard(TileCounts hand, Tile tile) const;

private:
    u8 CountOf(const TileCounts& hand, Tile tile) const;

    Tiles m_cbCardDataArray;
};

} // namespace Mahjong
