/*
 * Writes the room's number, rules, logo and counters into widgets of the table's layout. Bind
 * comes first: it finds the widgets, lifts some of them for the variant and hides the rules and
 * counters. SetRoomRuleInfo brings the rules out if the variant wants them on the table, and each
 * counter appears when its number is first set.
 */
#include "Classes/Mahjong/View/RoomBoard.h"

#include "Classes/Mahjong/Results/Wording.h"
#include "core/ui/QDDictionary.h"

namespace Mahjong {
namespace {

// Each entry pairs a label's name with the rule's bit and the dictionary key of its text. An
// entry's index is also its label's index in m_optionalRules, so the two arrays must keep the same
// length.
constexpr std::array<std::pair<std::string_view, BitName>, 3> kOptionalRules{
    {{"Text_yaojiang", {RULE_YAOJIU_JIANGDUI, "@yaojiujiangdui"}},
     {"Text_tiandi", {RULE_TIAN_DI_HU, "@tiandih"}},
     {"Text_menqing", {RULE_MENQING_ZHONGZHANG, "@menqingandzhong"}}}};
constexpr float kRuleGap = 18;

} // namespace

bool RoomBoard::Bind(const engine::Node& layout) {
    bool found =
        layout.bind(m_pAtlasRoomNo, "Z_room_txt_14/Text_RoomNo") &&
        layout.bind(m_pNodeLeftCard, "Node_LeftCardCount") && layout.bind(m_pTextLeftCard, "Text_count") &&
        layout.bind(m_pNodeLeftInning, "Node_LeftGameInning") && layout.bind(m_pTextInning, "Text_inning") &&
        layout.bind(m_pNodeRules, "Node_zimo") && layout.bind(m_pTextSelfDraw, "Text_zimojadi") &&
        layout.bind(m_pTextKongBloom, "Text_diangang") && layout.bind(m_pTextFanCap, "fanshu_cont") &&
        layout.bind(m_pTextFanCapCaption, "Text_fanshu") && layout.bind(m_pLogoXZ, "XZ_Logo_17") &&
        layout.bind(m_pLogoXZCSZ, "XZCSZ_Logo_2") && layout.bind(m_pLogoDDH, "DDH_Logo_1") &&
        layout.bind(m_pImgGameLogo, "Img_SRMJ");
    for (std::size_t at = 0; at < kOptionalRules.size(); ++at) {
        found = found && layout.bind(m_optionalRules[at], kOptionalRules[at].first);
    }
    if (!found) {
        return false;
    }

    for (engine::Node* node :
         std::array<engine::Node*, 3>{m_pNodeLeftCard, m_pNodeLeftInning, m_pImgGameLogo}) {
        // The lift is added to the place in the layout, so a second Bind on the same layout would
        // raise the nodes again. It is 0 on kFourSeats and 100 on kThreeSeats.
        node->setPosition(node->position() + engine::Vec2{0, m_variant.arrangement.lift});
    }
    m_pNodeRules->setVisible(false);
    HideCounters();
    return true;
}

void RoomBoard::SetRoomRuleInfo(u32 room, u32 rules) {
    m_pAtlasRoomNo->setText(std::to_string(room));
    if (m_variant.results.tableShowsRules) {
        ShowRules(rules);
    }
}

void RoomBoard::ShowRules(u32 rules) {
    m_pNodeRules->setVisible(true);
    m_pTextSelfDraw->setText(SelfDrawRuleText(rules));
    m_pTextKongBloom->setText(KongDiscardRuleText(rules));

    const std::optional<u16> cap = fanCapOf(rules);
    // Without a cap a 0 is written, but the number and its caption are both hidden.
    SetFanShuCount(cap.value_or(0));
    m_pTextFanCap->setVisible(cap.has_value());
    m_pTextFanCapCaption->setVisible(cap.has_value());

    for (std::size_t at = 0; at < kOptionalRules.size(); ++at) {
        const auto& [rule, key] = kOptionalRules[at].second;
        m_optionalRules[at]->setText(lookUp(key));
        m_optionalRules[at]->setVisible((rules & rule) != 0);
    }

    // The rules that are played close up into one line.
    float x = 0;
    // Runs after the texts are set, because it reads their widths. The order is that of the
    // children. A first label 60 wide puts the next at 60 + 18 = 78; the fan cap adds no gap, so
    // that what follows joins its number.
    for (const auto& text : m_pNodeRules->children()) {
        if (text->isVisible()) {
            text->setPosition({x, text->position().y});
            x += text->size().width + (text.get() == m_pTextFanCap ? 0 : kRuleGap);
        }
    }
}

void RoomBoard::SetGameLogo(u32 rules) {
    const Logo& logo = rules & RULE_HUANSANZHANG ? m_variant.swapLogo : m_variant.logo;
    for (engine::Sprite* sprite : {m_pLogoXZ, m_pLogoXZCSZ, m_pLogoDDH, m_pImgGameLogo}) {
        // The logo is chosen by node name, so Logo::sprite must match a name in the layout; the
        // sprites that differ are hidden.
        sprite->setVisible(sprite->name() == logo.sprite);
        if (sprite->isVisible() && !logo.picture.empty()) {
            sprite->setPicture(logo.picture);
        }
    }
}

void RoomBoard::SetLeftCardCount(int tiles) {
    m_pNodeLeftCard->setVisible(true);
    m_pTextLeftCard->setText(std::to_string(tiles));
}

void RoomBoard::SetLeftInning(int hands) {
    m_pNodeLeftInning->setVisible(true);
    m_pTextInning->setText(std::to_string(hands));
}

void RoomBoard::HideCounters() {
    m_pNodeLeftCard->setVisible(false);
    m_pNodeLeftInning->setVisible(false);
}

} // namespace Mahjong
