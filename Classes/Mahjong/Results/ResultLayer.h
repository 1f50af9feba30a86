#pragma once

#include "Classes/Mahjong/Results/ResultStyle.h"
#include "core/message/Observation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace Mahjong {

/// What the rows of both results have: a background, a player and a score.
class ResultRow : public engine::Node {
protected:
    /// Takes the layout's size. False when a widget is missing.
    [[nodiscard]] bool Load(std::string_view layout, std::string_view avatar, std::string_view score);

    /// An avatar that is not stored leaves the face as it was.
    void ShowPlayer(const tagResultPlayer& player, i64 score, bool highlight);

private:
    engine::Node* m_pImage = nullptr;
    engine::Node* m_pImage1 = nullptr;
    engine::Sprite* m_pAvatar = nullptr;
    engine::Label* m_pTextName = nullptr;
    engine::Label* m_pTextScoreNum = nullptr;
};

/// What both results have: the time, the room, the game's name and the rules. The table makes each result
/// once, fills it, and shows and hides it; the buttons only post their commands to LOCAL_KEY_GAME_SCENE.
class ResultLayer : public engine::ColorLayer, public NotificationDelegate {
public:
    void ShowTimeInfo();
    void SetRoomInfo(u32 roomId, u16 played, u16 total);
    void SetHeadAndRuleInfo(u32 rules, bool swapFlag, bool logoFlag);

protected:
    ResultLayer(const ResultStyle& style, int key);

    /// False when a widget is missing.
    [[nodiscard]] bool Load(std::string_view layout, std::string_view shareButton);

    /// Adds a row for each of `gaps`. False when one cannot be made.
    template <typename Row>
    [[nodiscard]] bool AddRows(std::vector<Row*>& rows, std::span<const float> gaps,
                               const auto&... arguments) {
        for (const float gap : gaps) {
            Row* const row = add<Row>(arguments...);
            if (!row) {
                return false;
            }
            PlaceRow(*row, rows.size(), gap);
            rows.push_back(row);
        }
        return true;
    }

    void ShowHeading(const tagResultHeading& heading);

    ResultStyle m_style;

private:
    static constexpr std::size_t kRuleSlots = 6;

    void PlaceRow(engine::Node& row, std::size_t chair, float gap) const;
    void OnEventClickedShare();

    engine::Label* m_pTextTime = nullptr;
    engine::Label* m_pTextRoomInfo = nullptr;
    engine::Label* m_pTextXueZhan = nullptr;
    engine::Label* m_pTextDaoDao = nullptr;
    engine::Widget* m_pBtnShare = nullptr;
    engine::Node* m_pNodeRule = nullptr;
    engine::Label* m_pTextRule2 = nullptr;
    engine::Label* m_pTextRule4 = nullptr;
    engine::Label* m_pTextRule7 = nullptr;
    std::array<engine::Label*, kRuleSlots> m_pTextRules{};
    LocalObservation m_observation;
};

} // namespace Mahjong
