/*
 * Narrows the shared mahjong logic to the 27 suited tiles and judges a win by shape alone: one
 * split into melds and a pair is enough.
 */
#include "rules/GameDD/GameLogic.h"

#include "rules/Mahjong/Splitter.h"

namespace DDH {

using namespace Mahjong;

bool CGameLogic::IsValidCard(Tile tile) const {
    return isTile(tile);
}

Tile CGameLogic::SwitchToCardData(u8 index) const {
    QD_ASSERT(index < kTileKinds);
    return Mahjong::CGameLogic::SwitchToCardData(index);
}

TileList CGameLogic::GetWeaveCard(u8 kind, Tile centre) const {
    TileList tiles = Mahjong::CGameLogic::GetWeaveCard(kind, centre);
    SortCardList(tiles);
    // The ascending run 3-4-5 taken with the 3 becomes 4-5-3, its lowest tile last.
    if (kind == ACTION_LEFT_CHI) {
        std::ranges::rotate(tiles, tiles.begin() + 1);
    }
    return tiles;
}

u8 CGameLogic::GetUserActionRank(u16 mask) const {
    return Mahjong::CGameLogic::GetUserActionRank(mask & ~kAnyChi);
}

tagChiHuResult CGameLogic::AnalyseChiHuCard(const TileCounts& hand, Melds melds, Tile tile) const {
    // The visitor does nothing, since only whether a split exists matters here.
    const bool wins =
        ForEachSplit(tile == kNoTile ? hand : WithCard(hand, tile), melds, [](const tagAnalyseItem&) {});
    return {wins ? ACTION_CHI_HU : ACTION_NONE};
}

} // namespace DDH
