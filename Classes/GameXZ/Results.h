/*
 * Pairs the bits of room rules and winning hands with text keys, and bundles these tables with the
 * row gaps for four seats into one result style.
 */
#pragma once

#include "Classes/Mahjong/Results/Names.h"

namespace XZMJ {

using namespace Mahjong::ResultNames;

using namespace protocol::mahjong;

inline constexpr auto kOptionalRules = std::to_array<Mahjong::BitName>({
    {RULE_HUANSANZHANG, "@huansanzhang"},
    {RULE_TIAN_DI_HU, "@tiandih"},
    {RULE_MENQING_ZHONGZHANG, "@menqingandzhong"},
    {RULE_YAOJIU_JIANGDUI, "@yaojiujiangdui"},
    {RULE_HUJIAO_ZHUANYI, "@hujiaozhuanyi"},
    {RULE_HUJIAO_ZHUANYI_GEN, "@hujiaozhuanyigen"},
});

// Combined hands stand before the plainer ones they contain: `CHIHU_QINGLONGQIDUI` comes before
// `CHIHU_QINGQIDUI` and `CHIHU_QIDUI`, and `CHIHU_PINGHU` is last. Bits can occur together, as
// `CHIHU_QINGYAOJIU` is derived from `CHIHU_YAOJIU`, so the order matters to a reader that takes
// the first match.
inline constexpr auto kHandShapes = std::to_array<Mahjong::BitName>({
    {CHIHU_DIHU, "@dihu"},
    {CHIHU_TIANHU, "@tianhu"},
    {CHIHU_QINGLONGQIDUI, "@qinglongqidui"},
    {CHIHU_QINGQIDUI, "@qingqidui"},
    {CHIHU_QINGYAOJIU, "@qingyaojiu"},
    {CHIHU_QINGJINGOUDIAO, "@qingjingoudiao"},
    {CHIHU_JIANGDUI, "@jiangdui"},
    {CHIHU_QINGDUI, "@qingdui"},
    {CHIHU_LONGQIDUI, "@longqidui"},
    {CHIHU_QIDUI, "@qidui"},
    {CHIHU_YAOJIU, "@yaojiu"},
    {CHIHU_JINGOUDIAO, "@jingoudiao"},
    {CHIHU_QINGYISE, "@qingyise"},
    {CHIHU_DUIDUIHU, "@duiduihu"},
    {CHIHU_PINGHU, "@pinghu"},
});

inline constexpr auto kHandExtras =
    std::to_array<Mahjong::BitName>({{CHIHU_MENQING, "@menqing"}, {CHIHU_ZHONGZHANG, "@zhongzhang"}});

inline constexpr Mahjong::ResultStyle kResultStyle{
    .handRowGaps = Mahjong::kHandRowsOfFour,
    .roomRowGaps = Mahjong::kRoomRowsOfFour,
    .optionalRules = kOptionalRules,
    .handShapes = kHandShapes,
    .handExtras = kHandExtras,
};

} // namespace XZMJ
