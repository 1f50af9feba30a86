/*
 * Puts a room's rule bits into words on a help card and closes the card when a touch ends outside
 * its background. The base class binds the widgets common to its variants, then fills them through
 * SetdwCustomRule, which may be called again once init has succeeded. A subclass supplies its own
 * labels in BindOptions and fills them in ShowOptions.
 */
#include "Classes/Mahjong/Results/HelpLayer.h"

#include "Classes/Mahjong/Results/Wording.h"

namespace Mahjong {
namespace {

constexpr auto kListedRules = std::to_array<BitName>({
    {RULE_YITIAOLONG, "@yitiaolong"},
    {RULE_YAOJIU_JIANGDUI, "@yaojiujiangdui"},
    {RULE_TIAN_DI_HU, "@tiandih"},
    {RULE_MENQING_ZHONGZHANG, "@menqingandzhong"},
    {RULE_JIAXINWU, "@jiaxinwu"},
    {RULE_DIANPAO_KE_PINGHU, "@dianpaokepinghu"},
});

} // namespace

bool HelpLayer::init() {
    dim();
    addCenteredLayout("GameZIRE/layout/HelpLayer.csb");
    if (!bind(m_background, "Img_HelpBg") || !bind(m_selfDraw, "Text_zimojadi") ||
        !bind(m_fanCap, "Text_fanshu") || !bind(m_kongDiscard, "Text_diangang") || !BindOptions()) {
        return false;
    }
    // Comes last because it writes through the labels bound above.
    SetdwCustomRule(m_dwCustomRule);
    return true;
}

void HelpLayer::SetdwCustomRule(u32 rules) {
    m_selfDraw->setText(SelfDrawRuleText(rules));
    ShowFanCap(*m_fanCap, rules);
    m_kongDiscard->setText(KongDiscardRuleText(rules));
    ShowOptions(rules);
}

void HelpLayer::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_background, touch)) {
        close();
    }
}

bool ListHelpLayer::BindOptions() {
    // Sized from the table, so that no listed rule lacks a label; slot 0 binds "Text_1".
    m_slots.resize(kListedRules.size());
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (!bind(m_slots[slot], fmt::format("Text_{}", slot + 1))) {
            return false;
        }
    }
    return true;
}

void ListHelpLayer::ShowOptions(u32 rules) {
    ShowOptionalRules(m_slots, kListedRules, rules);
}

} // namespace Mahjong
