#pragma once

#include "Classes/GameDDZ/PokerCardControl.h"
#include "Classes/GameDDZ/ResultLayer.h"

namespace DDZ {

/// A hand's outcome by chair, with the names that the players had when it ended.
struct tagDDZScore {
    bool ownWin = false;
    PerChair<std::string> names;
    PerChair<i32> scores{};
    u8 baseScore = 0;
};

/// The result of one hand, with a row for each chair.
class CDDZLittleResult : public ResultLayer {
public:
    CDDZLittleResult();

    bool init() override;

    void SetOneframe(u16 played, u16 total, u16 landlord, u32 rules);

    /// Whether the main button leads to the room's result or to the next hand.
    void setLookVisible(bool look);

    /// Call `SetOneframe` first: who has won depends on who the landlord is.
    void SetScoreInfo(const tagDDZScore& score, const CMD_S_GameConclude& conclude, u16 ownChair);

private:
    struct Row {
        engine::Node* user = nullptr;
        engine::Node* face = nullptr;
        engine::Node* farmerMark = nullptr;
        engine::Node* landlordMark = nullptr;
        engine::Node* cards = nullptr;
        engine::Label* name = nullptr;
        engine::Label* score = nullptr;
        engine::Label* baseScore = nullptr;
        engine::Label* bombs = nullptr;
    };

    bool BindRow(u16 chair);
    static void ShowCards(const Row& row, const CardList& cards);
    void OnEventClickedClose() { CloseWith(LOCAL_CMD_DDZ_RESULT_CLOSE); }
    void OnEventClickedStart() { Post(LOCAL_CMD_DDZ_RESULT_START); }

    CardSheet m_cardSheet;
    PerChair<Row> m_rows;
    engine::Node* m_start = nullptr;
    engine::Node* m_look = nullptr;
    engine::Node* m_win = nullptr;
    engine::Node* m_lose = nullptr;
    u16 m_landlord = 0;
};

} // namespace DDZ
