/*
 * Turns a waiting hand plus one tile into a set of right bits, and turns such bits into fans.
 * AnalyseChiHuCard first rejects a hand that still holds its missing suit, then asks
 * GetShapeRights for seven pairs or a split into melds, and adds the rights that concern the whole
 * hand. AnalyseChiHuMaxFan tries tile after tile this way, strips the rights that the room bars
 * and scores the remainder with GetChiHuFan. Nothing is kept between calls; games vary the result
 * through the virtual methods.
 */
#include "rules/Mahjong/FanLogic.h"

#include "rules/Mahjong/Splitter.h"

namespace Mahjong {
namespace {

constexpr int kSevenPairs = 7;
constexpr u32 kTimingRights = CHIHU_QIANGGANGHU | CHIHU_GANGSHANGPAO | CHIHU_GANGSHANGHUA | CHIHU_HAIDILAOYUE;

bool IsJiang(Tile tile) {
    return valueOf(tile) == 2 || valueOf(tile) == 5 || valueOf(tile) == 8;
}

} // namespace

u32 CFanLogic::AnalyseChiHuCard(const TileCounts& hand, Melds melds, Tile tile, Suit missingSuit) const {
    QD_CHECK(isTile(tile), 0);
    const TileCounts complete = WithCard(hand, tile);
    if (HasMissingSuit() && IsHuaZhu(complete, melds, missingSuit)) {
        return 0;
    }
    const Win win{hand, melds, tile};
    const std::optional<u32> shape = GetShapeRights(win, complete);
    if (!shape) {
        return 0;
    }

    const bool isPure = IsQingYiSe(hand, melds, tile);
    u32 rights = *shape | RightIf(isPure, CHIHU_QINGYISE) |
                 RightIf(IsMenQing(complete, melds), CHIHU_MENQING) |
                 RightIf(IsZhongZhang(complete, melds), CHIHU_ZHONGZHANG);
    // A four of a kind makes two of the seven pairs, so a gen count above 0 marks the dragon form.
    // The plain bits stay set beside the combined ones, since GetChiHuFan stops at the first row
    // that matches.
    if (rights & CHIHU_QIDUI) {
        const bool isDragon = GetGenCount(complete, melds) > 0;
        rights |= RightIf(isDragon, CHIHU_LONGQIDUI) | RightIf(isPure, CHIHU_QINGQIDUI) |
                  RightIf(isDragon && isPure, CHIHU_QINGLONGQIDUI);
    }
    rights |= RightIf(isPure && (rights & CHIHU_DUIDUIHU), CHIHU_QINGDUI);
    rights |= GetOwnRights(win, rights);
    // 0 is reserved for no win, so a hand that earned nothing gets CHIHU_PINGHU.
    return rights != 0 ? rights : CHIHU_PINGHU;
}

std::optional<u32> CFanLogic::GetShapeRights(const Win& win, const TileCounts& complete) const {
    // Seven pairs come first and end the analysis: 11223344556677 also splits into 123 123 456 456
    // 77, yet it earns CHIHU_QIDUI and no split rights.
    if (IsQiXiaoDui(complete)) {
        return CHIHU_QIDUI;
    }
    u32 rights = 0;
    // Rights gather over the splits, so two readings can both contribute: 111222333 with 999 and
    // 11 of another suit reads as four pengs or as three runs of 123 and a peng, and earns
    // CHIHU_DUIDUIHU and CHIHU_YAOJIU together.
    if (!ForEachSplit(complete, win.melds,
                      [&](const tagAnalyseItem& split) { rights |= GetSplitRights(win, split); })) {
        return std::nullopt;
    }
    // Clearing CHIHU_DUIDUIHU keeps a one-suit hand of this shape from also gaining CHIHU_QINGDUI,
    // whose row comes before that of CHIHU_JINGOUDIAO.
    return IsJinGou(complete, win.melds) ? (rights & ~CHIHU_DUIDUIHU) | CHIHU_JINGOUDIAO : rights;
}

u32 CFanLogic::GetSplitRights(const Win&, const tagAnalyseItem& split) const {
    return RightIf(IsPengPeng(split), CHIHU_DUIDUIHU) | RightIf(IsJiangDui(split), CHIHU_JIANGDUI) |
           RightIf(IsDaiYao(split), CHIHU_YAOJIU);
}

bool CFanLogic::IsTingCard(const TileCounts& hand, Melds melds, Suit missingSuit) const {
    for (u8 index = 0; index < kTileKinds; ++index) {
        if (AnalyseChiHuCard(hand, melds, tileAt(index), missingSuit) != 0) {
            return true;
        }
    }
    return false;
}

u16 CFanLogic::AnalyseChiHuMaxFan(const TileCounts& hand, Melds melds, Suit missingSuit, u16 cap,
                                  u32 rules) const {
    u16 best = 0;
    for (u8 index = 0; index < kTileKinds && best < cap; ++index) {
        const Tile tile = tileAt(index);
        if (const u32 rights = AnalyseChiHuCard(hand, melds, tile, missingSuit)) {
            // Barring follows the analysis, so a lesser pattern can take over: with CHIHU_JIANGDUI
            // barred, CHIHU_DUIDUIHU still gives a base of 1.
            best = std::max(best, GetChiHuFan(rights & ~GetBarredRights(rules),
                                              GetGenCount(WithCard(hand, tile), melds)));
        }
    }
    return std::min(best, cap);
}

u16 CFanLogic::GetChiHuFan(u32 rights, u8 genCount) const {
    // The first row that matches counts, so a win on the first turn is worth 5 only with no pattern beside
    // it.
    const std::array<std::pair<u32, int>, 6> bases{{
        {GetTopRights(), 4},
        {CHIHU_QINGDUI | CHIHU_JIANGDUI, 3},
        {CHIHU_QINGYISE | CHIHU_QIDUI | CHIHU_YAOJIU | CHIHU_JINGOUDIAO, 2},
        {CHIHU_DUIDUIHU, 1},
        {CHIHU_PINGHU, 0},
        {CHIHU_TIANHU | CHIHU_DIHU, 5},
    }};
    const auto base = std::ranges::find_if(bases, [&](const auto& row) { return (rights & row.first) != 0; });
    int fan = base != bases.end() ? base->second : 0;
    // The timing rights share one fan however many apply. One suit, concealed, with one gen gives
    // 2 + 1 + 1 = 4.
    for (const u32 extra : {kTimingRights, CHIHU_MENQING, CHIHU_ZHONGZHANG}) {
        fan += (rights & extra) != 0 ? 1 : 0;
    }
    return static_cast<u16>(fan + genCount);
}

u32 CFanLogic::GetBarredRights(u32 rules) const {
    return RightIf(!(rules & RULE_YAOJIU_JIANGDUI), CHIHU_YAOJIU | CHIHU_JIANGDUI) |
           RightIf(!(rules & RULE_MENQING_ZHONGZHANG), CHIHU_MENQING | CHIHU_ZHONGZHANG);
}

u8 CFanLogic::GetGenCount(const TileCounts& hand, Melds melds) const {
    const auto declared = std::ranges::count(melds, ACTION_GANG, &tagWeaveItem::kind);
    return static_cast<u8>(AnalyseGangCard(hand, melds).size() + static_cast<std::size_t>(declared));
}

bool CFanLogic::IsPengPeng(const tagAnalyseItem& split) const {
    return std::ranges::none_of(split.kinds, [](u8 kind) { return (kind & kAnyChi) != 0; });
}

bool CFanLogic::IsJiangDui(const tagAnalyseItem& split) const {
    return IsPengPeng(split) && IsJiang(split.eye) && std::ranges::all_of(split.centres, IsJiang);
}

bool CFanLogic::IsDaiYao(const tagAnalyseItem& split) const {
    bool holds = IsTerminal(split.eye);
    for (std::size_t row = 0; row < kMaxMelds && holds; ++row) {
        // A run taken from the hand has its lowest tile as centre, so 789 shows centre 7 and its
        // nine is found only among the tiles.
        holds = split.kinds[row] & kAnyChi ? std::ranges::any_of(split.tiles[row], IsTerminal)
                                           : IsTerminal(split.centres[row]);
    }
    return holds;
}

bool CFanLogic::IsQiXiaoDui(const TileCounts& hand) const {
    int pairs = 0;
    for (const u8 count : hand) {
        // A four gives two pairs. Seven pairs need 14 tiles in the hand, so a hand with a declared
        // meld falls short.
        pairs += count / 2;
    }
    return pairs == kSevenPairs;
}

bool CFanLogic::IsQingYiSe(const TileCounts& hand, Melds melds, Tile tile) const {
    const Suit suit = suitOf(tile);
    const SuitSizes sizes = SuitSizesOf(hand);
    // The suit is checked before it serves as an index. An empty hand leaves every size at zero
    // and fails the count.
    return suit < kSuits && sizes[suit] > 0 && std::ranges::count(sizes, 0) == kSuits - 1 &&
           std::ranges::all_of(melds, [=](const tagWeaveItem& meld) { return suitOf(meld.centre) == suit; });
}

bool CFanLogic::IsJinGou(const TileCounts& hand, Melds melds) const {
    if (melds.size() != kMaxMelds) {
        return false;
    }
    QD_CHECK(GetCardCount(hand) == 2, false);
    return std::ranges::find(hand, 2) != hand.end();
}

bool CFanLogic::IsHuaZhu(const TileCounts& hand, Melds melds, Suit missingSuit) const {
    return (missingSuit < kSuits && SuitSizesOf(hand)[missingSuit] > 0) ||
           std::ranges::any_of(melds,
                               [=](const tagWeaveItem& meld) { return suitOf(meld.centre) == missingSuit; });
}

bool CFanLogic::IsZhongZhang(const TileCounts& hand, Melds) const {
    for (Suit suit = 0; suit < kSuits; ++suit) {
        if (hand[indexOf(tileOf(suit, 1))] > 0 || hand[indexOf(tileOf(suit, kValues))] > 0) {
            return false;
        }
    }
    return true;
}

} // namespace Mahjong
