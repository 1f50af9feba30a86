#pragma once

#include "Classes/Mahjong/Variant.h"
#include "engine/scene/Label.h"

namespace Mahjong {

/// What the table's layout says about the room: its number, its rules, its logo and the two counters.
class RoomBoard {
public:
    explicit RoomBoard(const Variant& variant) : m_variant(variant) {}

    /// False when a widget is missing.
    [[nodiscard]] bool Bind(const engine::Node& layout);

    void SetRoomRuleInfo(u32 room, u32 rules);
    void SetGameLogo(u32 rules);
    void SetFanShuCount(int fan) { m_pTextFanCap->setText(std::to_string(fan)); }

    // Each shows its counter.
    void SetLeftCardCount(int tiles);
    void SetLeftInning(int hands);
    void HideCounters();

private:
    void ShowRules(u32 rules);

    const Variant& m_variant;
    engine::DigitLabel* m_pAtlasRoomNo = nullptr;
    engine::Node* m_pNodeLeftCard = nullptr;
    engine::Label* m_pTextLeftCard = nullptr;
    engine::Node* m_pNodeLeftInning = nullptr;
    engine::Label* m_pTextInning = nullptr;
    engine::Node* m_pNodeRules = nullptr;
    engine::Label* m_pTextSelfDraw = nullptr;
    engine::Label* m_pTextKongBloom = nullptr;
    engine::Label* m_pTextFanCap = nullptr;
    engine::Label* m_pTextFanCapCaption = nullptr;
    std::array<engine::Label*, 3> m_optionalRules{};
    engine::Sprite* m_pLogoXZ = nullptr;
    engine::Sprite* m_pLogoXZCSZ = nullptr;
    engine::Sprite* m_pLogoDDH = nullptr;
    engine::Sprite* m_pImgGameLogo = nullptr; ///< Of the tables of three.
};

} // namespace Mahjong
