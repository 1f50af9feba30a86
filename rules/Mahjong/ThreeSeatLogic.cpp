/*
 * Adds to CFanLogic the patterns that the three-seat rules define their own way. The overrides
 * feed the base's reckoning: one finds the rights that hold for a win as a whole, one those that
 * depend on how the hand splits into runs and an eye, and one the rights that the room's rules
 * switch off. They work on tile counts, declared melds and the winning tile, and change none of
 * them.
 */
#include "rules/Mahjong/ThreeSeatLogic.h"

namespace Mahjong {
namespace {

bool IsFive(Tile tile) {
    return valueOf(tile) == 5;
}

/// Whether a declared meld of one of the run's tiles stands in its way: a kong always does, a peng unless the
/// hand held that tile before it won.
bool IsBlocked(Tiles run, const TileCounts& hand, Melds melds) {
    return std::ranges::any_of(melds, [&](const tagWeaveItem& meld) {
        return std::ranges::count(run, meld.centre) > 0 &&
               ((meld.kind & ACTION_GANG) || ((meld.kind & ACTION_PENG) && hand[indexOf(meld.centre)] == 0));
    });
}

} // namespace

bool CThreeSeatLogic::IsMenQing(const TileCounts&, Melds melds) const {
    return std::ranges::none_of(
        melds, [](const tagWeaveItem& meld) { return meld.kind == ACTION_PENG || meld.isPublic; });
}

bool CThreeSeatLogic::IsZhongZhang(const TileCounts& hand, Melds melds) const {
    return std::ranges::none_of(melds, IsTerminal, &tagWeaveItem::centre) &&
           CFanLogic::IsZhongZhang(hand, melds);
}

bool CThreeSeatLogic::IsJaXinWu(const TileCounts& hand, Melds melds, Tile tile,
                                const tagAnalyseItem& split) const {
    if (!IsFive(tile) || !IsValidCard(tile) || tile == split.eye) {
        return false;
    }
    // The first melds.size() rows are left out, so the loop looks at the hand's own runs. With two
    // melds it starts at row 2.
    for (std::size_t row = melds.size(); row < kMaxMelds; ++row) {
        const auto& run = split.tiles[row];
        // A run 4-5-6 gets past the two end tests, while 3-4-5 and 5-6-7 have the five at an end
        // and fail.
        if ((split.kinds[row] & kAnyChi) &&
            (IsFive(run.front()) || IsFive(run.back()) || IsBlocked(run, hand, melds))) {
            return false;
        }
    }
    return true;
}

// Puts the winning tile and one tile for each meld into a copy of the counts, then looks at one
// suit's slice at a time. Suit 1 covers indexes 9 to 17, and a single zero there rules the suit
// out.
bool CThreeSeatLogic::IsYiTiaoLong(const TileCounts& hand, Melds melds, Tile tile) const {
    TileCounts held = WithCard(hand, tile);
    for (const tagWeaveItem& meld : melds) {
        held = WithCard(held, meld.centre);
    }
    for (Suit suit = 0; suit < kSuits; ++suit) {
        if (std::ranges::all_of(std::span(held).subspan(suit * kValues, kValues),
                                [](u8 count) { return count > 0; })) {
            return true;
        }
    }
    return false;
}

u32 CThreeSeatLogic::GetBarredRights(u32 rules) const {
    return CFanLogic::GetBarredRights(rules) | RightIf(!(rules & RULE_JIAXINWU), CHIHU_JIAXINWU) |
           RightIf(!(rules & RULE_YITIAOLONG), CHIHU_YITIAOLONG);
}

u32 CThreeSeatLogic::GetSplitRights(const Win& win, const tagAnalyseItem& split) const {
    return CFanLogic::GetSplitRights(win, split) |
           RightIf(IsJaXinWu(win.hand, win.melds, win.tile, split), CHIHU_JIAXINWU);
}

u32 CThreeSeatLogic::GetOwnRights(const Win& win, u32) const {
    return RightIf(IsYiTiaoLong(win.hand, win.melds, win.tile), CHIHU_YITIAOLONG);
}

} // namespace Mahjong
