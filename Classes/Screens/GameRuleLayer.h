#pragma once

#include "Classes/Screens/LobbyDialog.h"

namespace engine {
class Button;
class Menu;
class WebView;
} // namespace engine

/// The rules of the games, a tab for each.
class GameRuleLayer : public LobbyDialog {
public:
    bool init() override;

    /// For a layout that picks the game by tick boxes; this one has tabs, and binds neither.
    void OnEventTouchCheckDaoDao(bool /*ticked*/) {}
    void OnEventTouchCheckXuZhan(bool /*ticked*/) {}

private:
    void SelectTab(const engine::Button& tab);

    engine::Menu* m_tabs = nullptr;
    engine::WebView* m_page = nullptr;
};
