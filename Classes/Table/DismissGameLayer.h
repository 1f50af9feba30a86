#pragma once

#include "Classes/Table/Options.h"
#include "core/ui/QDDialogLayer.h"
#include "engine/base/Scheduler.h"
#include "engine/ui/Button.h"

class CGameFrameEngine;

namespace Table {

/// The vote to dissolve the room: who asked, who has agreed, the time left and the player's answer. It hides
/// itself when the time is up; only its table removes it.
class DismissGameLayer : public QDDialogLayer {
public:
    DismissGameLayer(const VoteStyle& style, CGameFrameEngine& table) : m_style(style), m_table(table) {}

    bool init() override;

    void SetDismissInfo(u16 requester, int secondsLeft);

    /// Marks a chair as agreed.
    void SetUserAnswer(u16 chair);

protected:
    void onEnter() override;

private:
    struct Row {
        engine::Node* root = nullptr;
        engine::Label* m_pUserName = nullptr;
        engine::Label* m_pUserStatus = nullptr;
        engine::Sprite* face = nullptr;
    };

    bool BindRow(std::size_t index);
    void UpdateUI();
    void FillRow(const Row& row, u16 chair);
    void ShowLeftTime();
    void OnTimerLeftTimeCallBack();
    void OnEventClickedSure() { Answer(true); }
    void OnEventClickedCancel() { Answer(false); }
    void Answer(bool agree);
    void HideButtons();

    VoteStyle m_style;
    CGameFrameEngine& m_table;
    engine::DigitLabel* m_pLeftTime = nullptr;
    engine::Label* m_pPrompt = nullptr;
    engine::Button* m_pBtnConfirm = nullptr;
    engine::Button* m_pBtnCancel = nullptr;
    engine::Node* m_waiting = nullptr;
    std::vector<Row> m_rows; ///< One for each chair but the requester's.

    int m_nLeftTime = 600;
    u16 m_wRequestChair = protocol::kNoChair;
    protocol::PerSeat<bool> m_cbAgreed{};
    engine::Timer m_countdown;
};

} // namespace Table
