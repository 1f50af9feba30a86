#pragma once

#include "Classes/Screens/LobbyDialog.h"
#include "Classes/Screens/Pager.h"
#include "core/message/Observation.h"
#include "protocol/Logon.h"

namespace engine {
class Button;
class Menu;
} // namespace engine

/// The best players of the day, the week and the month.
class RankListLayer : public LobbyDialog, public NotificationDelegate {
public:
    bool init() override;

    void onTouchEnded(const engine::Touch& touch) override;

    /// Drops the logon link in the next frame.
    static void CloseSocket();

private:
    static constexpr int kUnranked = 0;

    void AddTabs();
    void SelectTab(const engine::Button& tab);
    int RankType() const;

    std::string PageRequest(int page) const;
    engine::Ref<engine::Widget> CreateRow(const QDJson& entry);
    void ShowAward() const;

    engine::Node* m_panel = nullptr;
    engine::Menu* m_tabs = nullptr;
    std::optional<Pager> m_ranks;
    int m_rowCount = 0;
    int m_ownRank = kUnranked; ///< Among the rows received for the current tab.
    NetworkObservation m_ignored{{protocol::kMainRank, 0}, this};
};
