#pragma once

#include "Classes/PlatForm/Screens/LobbyDialog.h"

namespace engine {
class Button;
class Menu;
class WebView;
} // namespace engine

/// The rules of the games, a tab for each.
class GameRuleLayer : public LobbyDialog {
public:
    bool init() override;

private:
    void SelectTab(const engine::Button& tab);

    engine::Menu* m_tabs = nullptr;
    engine::WebView* m_page = nullptr;
};
