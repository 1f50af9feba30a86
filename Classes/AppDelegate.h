#pragma once

#include "Classes/Global/Navigation.h"
#include "engine/Application.h"

/// The application: it starts the client up, carries it through the background, and opens the screens that
/// the floors below ask for.
class AppDelegate final : public engine::Application, private Navigation {
public:
    bool onLaunch() override;

    /// Leaves a running game's connection and table behind; coming back rebuilds both from the server.
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    void OpenLobby(Transition transition) override;
    void OpenLogonScene(Transition transition) override;
    void OpenTable(u16 kind) override;
    std::shared_ptr<QDDialogLayer> CreatePlayback(u32 kind) override;
    void ShowNews(const std::string& text) override;
    bool HasInvitation() const override;
    void CancelInvitation() override;

    bool m_inBackground = false;
};
