#pragma once

#include "Classes/Mahjong/Results/ResultData.h"

namespace Mahjong {

/// The dictionary key that names one bit of a room's rules or of a win's rights.
struct BitName {
    u32 bit = 0;
    std::string_view key;
};
using BitNames = std::span<const BitName>;

/// How one game's results differ from another's. Each game has its `kResultStyle` in its Results.h.
struct ResultStyle {
    /// How far below the first row each row lies, beyond the heights of the rows above it. There is a row for
    /// each chair.
    std::span<const float> handRowGaps;
    std::span<const float> roomRowGaps;
    float meldsY = 10;

    /// The game's name. Without a key the layout's "Text_xuezhan" keeps its text.
    std::string_view titleKey;
    /// The result is headed by the name in "Text_daodao" instead.
    bool titleIsDaoDao = false;

    // Where the room's rules are named.
    bool tableShowsRules = true;
    bool invitationListsRules = true;
    bool resultShowsRules = true;

    /// Each winner's row of a hand's result names its terms and fans.
    bool rowsListTerms = true;
    /// A winner's row carries the win mark beside its winning tile.
    bool marksWinners = false;

    BitNames optionalRules; ///< In the order in which they are listed.
    BitNames handShapes;    ///< A win lists the first that it has...
    BitNames handExtras;    ///< ...and each of these.
};

inline constexpr std::array<float, 4> kHandRowsOfFour{0, 10, 15, 20};
inline constexpr std::array<float, 4> kRoomRowsOfFour{0, 20, 35, 50};

namespace ThreeSeats {

inline constexpr std::array<float, 3> kRows{0, 40, 80};

inline constexpr auto kOptionalRules = std::to_array<BitName>({
    {RULE_TIAN_DI_HU, "@tiandih"},
    {RULE_MENQING_ZHONGZHANG, "@menqingandzhong"},
    {RULE_YITIAOLONG, "@yitiaolong"},
    {RULE_DIANPAO_KE_PINGHU, "@dianpaokepinghu"},
    {RULE_YAOJIU_JIANGDUI, "@yaojiujiangdui"},
    {RULE_JIAXINWU, "@jiaxinwu"},
});

inline constexpr auto kHandShapes = std::to_array<BitName>({
    {CHIHU_DIHU, "@dihu"},
    {CHIHU_TIANHU, "@tianhu"},
    {CHIHU_QINGLONGQIDUI, "@qinglongqidui"},
    {CHIHU_QINGQIDUI, "@qingqidui"},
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

inline constexpr auto kHandExtras = std::to_array<BitName>({
    {CHIHU_MENQING, "@menqing"},
    {CHIHU_ZHONGZHANG, "@zhongzhang"},
    {CHIHU_JIAXINWU, "@jiaxinwu"},
    {CHIHU_YITIAOLONG, "@yitiaolong"},
});

/// The two games of three seats differ only in their names.
constexpr ResultStyle Results(std::string_view titleKey) {
    return {.handRowGaps = kRows,
            .roomRowGaps = kRows,
            .meldsY = 14,
            .titleKey = titleKey,
            .optionalRules = kOptionalRules,
            .handShapes = kHandShapes,
            .handExtras = kHandExtras};
}

} // namespace ThreeSeats

} // namespace Mahjong
