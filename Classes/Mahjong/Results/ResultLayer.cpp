/*
 * Holds what the results of a hand and of a room share: rows with a player and a score, and a
 * dialog with the time, the room, the game's name and the rules. A derived dialog calls Load
 * first, which binds the widgets, and then adds its rows, which PlaceRow sets out from the top
 * edge downwards. ShowHeading refills the heading from one tagResultHeading and can be called for
 * each new result.
 */
#include "Classes/Mahjong/Results/ResultLayer.h"

#include "Classes/Mahjong/Results/Wording.h"
#include "Classes/PlatForm/Sharing.h"
#include "core/ui/QDDialogLayer.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "engine/storage/Files.h"
#include "engine/ui/Layout.h"

namespace Mahjong {
namespace {

constexpr engine::Color kGainColor{200, 36, 28};
constexpr engine::Color kLossColor{24, 104, 132};

/// From the middle of the top edge to the middle of the first row's lower edge.
constexpr engine::Vec2 kFirstRow{30, -213};

} // namespace

bool ResultRow::Load(std::string_view layout, std::string_view avatar, std::string_view score) {
    // The row takes on the layout's size because PlaceRow later uses its width to centre it and
    // its height to space the rows.
    setSize(addChild(engine::loadLayout(layout))->size());
    return bind(m_pImage, "Image") && bind(m_pImage1, "Image1") && bind(m_pAvatar, avatar) &&
           bind(m_pTextName, "Text_Name") && bind(m_pTextScoreNum, score);
}

void ResultRow::ShowPlayer(const tagResultPlayer& player, i64 score, bool highlight) {
    m_pImage->setVisible(!highlight);
    m_pImage1->setVisible(highlight);
    if (!player.szFaceFile.empty() && engine::files().exists(player.szFaceFile)) {
        m_pAvatar->setPicture(player.szFaceFile);
    }
    m_pTextName->setText(player.szNickName);
    m_pTextScoreNum->setText(std::to_string(score));
    // A score of 0 gets the colour of a gain.
    m_pTextScoreNum->setTextColor(score < 0 ? kLossColor : kGainColor);
}

ResultLayer::ResultLayer(const ResultStyle& style, int key)
    : ColorLayer(QDDialogLayer::kVeil), m_style(style), m_observation(key, this) {}

bool ResultLayer::Load(std::string_view layout, std::string_view shareButton) {
    addChild(engine::loadLayout(layout));
    addChild(engine::loadLayout("GameZIRE/layout/ResultHeading.csb"));
    if (!bind(m_pTextTime, "Text_Time") || !bind(m_pTextRoomInfo, "Text_RoomInfo") ||
        !bind(m_pTextXueZhan, "Text_xuezhan") || !bind(m_pTextDaoDao, "Text_daodao") ||
        !bind(m_pBtnShare, shareButton) || !bind(m_pNodeRule, "Node_Rule") ||
        !bind(m_pTextRule2, "Text_Rule2") || !bind(m_pTextRule4, "Text_Rule4") ||
        !bind(m_pTextRule7, "Text_Rule7")) {
        return false;
    }
    for (std::size_t slot = 0; slot < kRuleSlots; ++slot) {
        if (!bind(m_pTextRules[slot], fmt::format("Text_Rules{}", slot + 1))) {
            return false;
        }
    }
    m_pNodeRule->setVisible(m_style.resultShowsRules);
    m_pBtnShare->onClick([this] { OnEventClickedShare(); });
    return true;
}

void ResultLayer::PlaceRow(engine::Node& row, std::size_t chair, float gap) const {
    // The gap is counted from the first row, not from the row above. With rows 100 high and gaps
    // of 0, 40 and 80, the drops are 0, 140 and 280, so 40 stays free between neighbours.
    const float drop = static_cast<float>(chair) * row.size().height + gap;
    row.setPosition(engine::Vec2{(size().width - row.size().width) / 2, size().height - drop} + kFirstRow);
}

void ResultLayer::ShowHeading(const tagResultHeading& heading) {
    ShowTimeInfo();
    SetRoomInfo(heading.dwRoomID, heading.wPlayCount, heading.wTotalCount);
    SetHeadAndRuleInfo(heading.dwCustomRule, heading.cbSwapFlag, heading.cbLogoFlag);
}

void ResultLayer::ShowTimeInfo() {
    constexpr int kFirstYear = 1900;
    const std::tm now = engine::clock().localTime();
    // std::tm counts years from 1900 and months from 0, hence the two additions. Numbers are not
    // padded, so five past nine reads 9:5:0.
    m_pTextTime->setText(fmt::format("{}-{}-{} {}:{}:{}", now.tm_year + kFirstYear, now.tm_mon + 1,
                                     now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec));
}

void ResultLayer::SetRoomInfo(u32 roomId, u16 played, u16 total) {
    m_pTextRoomInfo->setText(lookUp("@ResultRoonInfo", roomId, played, total));
}

void ResultLayer::SetHeadAndRuleInfo(u32 rules, bool /*swapFlag*/, bool logoFlag) {
    m_pTextRule2->setText(SelfDrawRuleText(rules));
    ShowFanCap(*m_pTextRule4, rules);
    m_pTextRule7->setText(KongDiscardRuleText(rules));
    ShowOptionalRules(m_pTextRules, m_style.optionalRules, rules);

    // The two conditions are opposites, so exactly one title shows. With titleIsDaoDao unset, a
    // set logo flag picks "Text_xuezhan" and a clear one "Text_daodao"; with it set, the choice is
    // reversed.
    m_pTextXueZhan->setVisible(logoFlag != m_style.titleIsDaoDao);
    m_pTextDaoDao->setVisible(logoFlag == m_style.titleIsDaoDao);
    if (!m_style.titleKey.empty()) {
        m_pTextXueZhan->setText(lookUp(m_style.titleKey));
    }
}

void ResultLayer::OnEventClickedShare() {
    Sharing::ShareScreen();
}

} // namespace Mahjong
