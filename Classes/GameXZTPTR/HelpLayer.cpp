/*
 * Shows which of three optional rules a room has: `BindOptions` finds the labels and notes their
 * places, and `ShowOptions` then moves the visible ones together over those places.
 */
#include "Classes/GameXZTPTR/HelpLayer.h"

#include "Classes/Mahjong/Results/ResultStyle.h"
#include "core/ui/QDDictionary.h"

namespace TPTR {
namespace {

// In the order in which `BindOptions` binds the labels, since `ShowOptions` pairs the two by
// index.
constexpr auto kShownRules = std::to_array<Mahjong::BitName>({
    {Mahjong::RULE_TIAN_DI_HU, "@tiandih"},
    {Mahjong::RULE_MENQING_ZHONGZHANG, "@menqingandzhong"},
    {Mahjong::RULE_YAOJIU_JIANGDUI, "@yaojiujiangdui"},
});

} // namespace

bool TPTRhelpLayer::BindOptions() {
    m_fanCap->setVisible(false);
    if (!bind(m_options[0], "Text_tiandi") || !bind(m_options[1], "Text_menqing") ||
        !bind(m_options[2], "Text_yaojiang")) {
        return false;
    }
    // Noted before any label moves, so that each `ShowOptions` starts from the layout's places.
    std::ranges::transform(m_options, m_places.begin(), &engine::Node::position);
    return true;
}

void TPTRhelpLayer::ShowOptions(u32 rules) {
    auto freePlace = m_places.begin();
    for (std::size_t option = 0; option < kOptions; ++option) {
        engine::Label& label = *m_options[option];
        label.setText(lookUp(kShownRules[option].key));
        label.setVisible(rules & kShownRules[option].bit);
        if (label.isVisible()) {
            // Only a shown label uses up a place: with the first and third rules on, the third
            // label takes the second place.
            label.setPosition(*freePlace++);
        }
    }
    if (freePlace == m_places.begin()) {
        m_kongDiscard->setPosition(*freePlace);
    }
}

} // namespace TPTR
