/*
 * Supplies the points where this game departs from the shared win analysis: what counts as
 * concealed, how fours are counted, and two one-suit patterns that score in the top row.
 */
#include "rules/GameXZ/GameLogic.h"

namespace XZMJ {

using namespace Mahjong;

bool CGameLogic::IsMenQing(const TileCounts&, Melds melds) const {
    return melds.empty();
}

u32 CGameLogic::GetBarredRights(u32 rules) const {
    // Without this extra bit, a room that bars the plain right would still score its one-suit form
    // at 4 fans.
    return CFanLogic::GetBarredRights(rules) | RightIf(!(rules & RULE_YAOJIU_JIANGDUI), CHIHU_QINGYAOJIU);
}

u8 CGameLogic::GetGenCount(const TileCounts& hand, Melds melds) const {
    const auto fours = std::ranges::count(hand, kCopies);
    const auto kongs = std::ranges::count_if(melds, [&](const tagWeaveItem& meld) {
        return meld.kind == ACTION_GANG ||
               (meld.kind == ACTION_PENG && hand[SwitchToCardIndex(meld.centre)] > 0);
    });
    return static_cast<u8>(fours + kongs);
}

u32 CGameLogic::GetTopRights() const {
    return CFanLogic::GetTopRights() | CHIHU_QINGYAOJIU | CHIHU_QINGJINGOUDIAO;
}

u32 CGameLogic::GetOwnRights(const Win&, u32 rights) const {
    if (!(rights & CHIHU_QINGYISE)) {
        return 0;
    }
    return RightIf(rights & CHIHU_YAOJIU, CHIHU_QINGYAOJIU) |
           RightIf(rights & CHIHU_JINGOUDIAO, CHIHU_QINGJINGOUDIAO);
}

} // namespace XZMJ
