/*
 * Adds blood-battle's own winning hands to the shared rating, as bits joined to those of the base
 * class.
 */
#include "Classes/GameXZ/Rules/GameLogic.h"

namespace XZMJ {

using namespace Mahjong;

bool CGameLogic::IsMenQing(const TileCounts&, Melds melds) const {
    return melds.empty();
}

u32 CGameLogic::GetBarredRights(u32 rules) const {
    // Without its room rule, `CHIHU_QINGYAOJIU` is barred on top of what the base bars.
    return CFanLogic::GetBarredRights(rules) | RightIf(!(rules & RULE_YAOJIU_JIANGDUI), CHIHU_QINGYAOJIU);
}

u32 CGameLogic::GetTopRights() const {
    return CFanLogic::GetTopRights() | CHIHU_QINGYAOJIU | CHIHU_QINGJINGOUDIAO;
}

u32 CGameLogic::GetOwnRights(const Win&, u32 rights) const {
    // Both added hands need `CHIHU_QINGYISE`: with `CHIHU_YAOJIU` it gives `CHIHU_QINGYAOJIU`,
    // without it nothing.
    if (!(rights & CHIHU_QINGYISE)) {
        return 0;
    }
    return RightIf(rights & CHIHU_YAOJIU, CHIHU_QINGYAOJIU) |
           RightIf(rights & CHIHU_JINGOUDIAO, CHIHU_QINGJINGOUDIAO);
}

} // namespace XZMJ
