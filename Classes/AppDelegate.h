#pragma once

#include "Classes/Global/Navigation.h"
#include "engine/Application.h"
#include "engine/Engine.h"

/// The application: it starts the client up, carries it through the background, and opens the screens that
/// the floors below ask for.
class AppDelegate final : public engine::Application, private Navigation {
public:
    /// The window that the launch opens when there is none yet: 800 x 450, with the game's title and drawing
    /// context. A host that opens the window itself, as a phone's activity does, opens it with these.
    static engine::WindowOptions LaunchWindow();
    static constexpr engine::Size kDesignSize{1280, 720};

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
