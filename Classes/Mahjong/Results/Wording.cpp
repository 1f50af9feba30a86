/*
 * Turns rule bits, win rights and counts into dictionary texts for the help card and the result
 * dialogs. TextsOf does the matching: it walks a table of bits and keys and returns the texts of
 * those that are set, in table order. Callers either list all of these or take only the first, so
 * the order of a table decides both layout and precedence.
 */
#include "Classes/Mahjong/Results/Wording.h"

#include "core/ui/QDDictionary.h"
#include "engine/scene/Label.h"

#include <fmt/ranges.h>

namespace Mahjong {
namespace {

using Texts = std::vector<std::string>;

constexpr auto kFanCaps = std::to_array<BitName>(
    {{RULE_FAN_CAP_2, "@FanNum2"}, {RULE_FAN_CAP_3, "@FanNum3"}, {RULE_FAN_CAP_4, "@FanNum4"}});

constexpr auto kOccasions = std::to_array<BitName>({
    {CHIHU_HAIDILAOYUE, "@haidilaoyue"},
    {CHIHU_GANGSHANGHUA, "@gangshanghua"},
    {CHIHU_GANGSHANGPAO, "@gangshangpao"},
    {CHIHU_QIANGGANGHU, "@qiangganghu"},
});

Texts TextsOf(BitNames names, u32 bits) {
    Texts texts;
    for (const BitName& name : names) {
        if (bits & name.bit) {
            texts.push_back(lookUp(name.key));
        }
    }
    return texts;
}

// Earlier entries win over later ones. In the table for three seats CHIHU_QINGYISE stands before
// CHIHU_DUIDUIHU, so a win with just these two shapes is named by the first alone.
void AddFirst(Texts& terms, BitNames names, u32 bits) {
    if (const Texts texts = TextsOf(names, bits); !texts.empty()) {
        terms.push_back(texts.front());
    }
}

void AddRepeated(Texts& terms, std::string_view key, i32 times) {
    // The term is written out once per time, up to the cap; a count of 0 or less adds nothing.
    std::fill_n(std::back_inserter(terms), std::min(times, CMD_S_GameEnd::kMaxKongsFed), lookUp(key));
}

void AddWin(Texts& terms, const tagOneResultData& row, const ResultStyle& style) {
    if (row.IsSelfDrawn()) {
        terms.push_back(lookUp("@zimo"));
    }
    AddFirst(terms, style.handShapes, row.dwHuRight);
    std::ranges::move(TextsOf(style.handExtras, row.dwHuRight), std::back_inserter(terms));
    AddFirst(terms, kOccasions, row.dwHuRight);
    if (row.nGenCount > 0) {
        terms.push_back(lookUp("@xzmjgen") + std::to_string(row.nGenCount));
    }
}

} // namespace

std::string SelfDrawRuleText(u32 rules) {
    return lookUp(rules & RULE_ZIMO_JIADI ? "@zimojiadi" : "@zimojiafan");
}

std::string KongDiscardRuleText(u32 rules) {
    return lookUp(rules & RULE_DIANGANG_ZIMO ? "@diangangzimo" : "@diangangdianpao");
}

void ShowFanCap(engine::Label& label, u32 rules) {
    if (const Texts caps = TextsOf(kFanCaps, rules); !caps.empty()) {
        label.setText(caps.front());
        label.setVisible(true);
    }
}

void ShowOptionalRules(std::span<engine::Label* const> slots, BitNames names, u32 rules) {
    const Texts texts = TextsOf(names, rules);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot]->setVisible(slot < texts.size());
        if (slot < texts.size()) {
            slots[slot]->setText(texts[slot]);
        }
    }
}

std::string TermsOf(const tagOneResultData& row, const ResultStyle& style) {
    Texts terms;
    AddRepeated(terms, "@diangang", row.nDianGangCount);
    if (row.HasWon()) {
        AddWin(terms, row, style);
    }
    AddRepeated(terms, "@dianpao", row.nDianPaoCount);
    // Only a chair without a win gets one of these terms, and cbHuaZhu takes precedence when both
    // flags are set.
    if (!row.HasWon() && (row.cbHuaZhu || row.cbDaJiao)) {
        terms.push_back(lookUp(row.cbHuaZhu ? "@chahuazhu" : "@chadajiao"));
    }
    return fmt::format("{}", fmt::join(terms, ","));
}

} // namespace Mahjong
