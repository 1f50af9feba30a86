#pragma once

#include "rules/Mahjong/GameLogic.h"

namespace Mahjong {

/// The rights and fans of a win, for the games that count them. Where an operation takes the winning tile,
/// the hand does not include it; everywhere else it does.
class CFanLogic : public CGameLogic {
public:
    /// The rights of `hand` winning on `tile`, of which a win has at least one; 0 when it does not win. The
    /// rights of timing are the caller's to add.
    u32 AnalyseChiHuCard(const TileCounts& hand, Melds melds, Tile tile, Suit missingSuit) const;

    /// Whether any tile would complete a waiting hand.
    bool IsTingCard(const TileCounts& hand, Melds melds, Suit missingSuit) const;

    /// The best fan, up to `cap`, that a waiting hand can reach under the room's `rules`; 0 when no tile
    /// wins.
    u16 AnalyseChiHuMaxFan(const TileCounts& hand, Melds melds, Suit missingSuit, u16 cap,
                           u32 rules = ~0U) const;

    u16 GetChiHuFan(u32 rights, u8 genCount) const;

    /// The rights that do not count in a room with these rules.
    virtual u32 GetBarredRights(u32 rules) const;

    /// Each four of a kind, in the hand, a meld or both. A peng counts when its tile is held exactly once.
    virtual u8 GetGenCount(const TileCounts& hand, Melds melds) const;

    /// No run.
    bool IsPengPeng(const tagAnalyseItem& split) const;
    /// No run, and only twos, fives and eights.
    bool IsJiangDui(const tagAnalyseItem& split) const;
    /// A one or a nine in the eye and in every meld.
    bool IsDaiYao(const tagAnalyseItem& split) const;
    /// Seven pairs.
    bool IsQiXiaoDui(const TileCounts& hand) const;
    /// One suit.
    bool IsQingYiSe(const TileCounts& hand, Melds melds, Tile tile) const;
    /// Four declared melds and the pair.
    bool IsJinGou(const TileCounts& hand, Melds melds) const;
    /// Still holds the missing suit.
    bool IsHuaZhu(const TileCounts& hand, Melds melds, Suit missingSuit) const;
    /// Concealed.
    virtual bool IsMenQing(const TileCounts& hand, Melds melds) const = 0;
    /// No one and no nine in the hand; the melds are not examined.
    virtual bool IsZhongZhang(const TileCounts& hand, Melds melds) const;

protected:
    /// A hand before its winning tile, and that tile.
    struct Win {
        const TileCounts& hand;
        Melds melds;
        Tile tile;
    };

    using CGameLogic::CGameLogic;

    static u32 RightIf(bool earned, u32 right) { return earned ? right : 0; }
    static bool IsTerminal(Tile tile) { return valueOf(tile) == 1 || valueOf(tile) == kValues; }

    virtual bool HasMissingSuit() const { return true; }
    /// The rights that make the highest base fan.
    virtual u32 GetTopRights() const { return CHIHU_QINGQIDUI; }
    /// What one split earns.
    virtual u32 GetSplitRights(const Win& win, const tagAnalyseItem& split) const;
    /// What the game adds to the family's `rights`.
    virtual u32 GetOwnRights(const Win& win, u32 rights) const = 0;

private:
    /// Empty when the tiles make no winning shape.
    std::optional<u32> GetShapeRights(const Win& win, const TileCounts& complete) const;
};

} // namespace Mahjong
