#pragma once

#include "desktop/Voice.h"

#include <ostream>

namespace desktop {

struct Player {
    std::string name; ///< Of the local profile to sign in with.
    bool isGuest = false;
};

/// Stands in for the phone's Java layer: it defines the methods of JavaLayer.h on the engine's bridge. It has
/// to be created after the engine and before the launch, and to live for as long as frames run.
class Host {
public:
    /// What a phone would hand to another app is written to `console`.
    Host(Player player, std::unique_ptr<Headset> headset, std::ostream& console);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// As if an invitation to that room had been opened.
    static void openInvitation(const std::string& room);

private:
    void forgetAnotherPlayer() const;
    void defineSignIn();
    void defineSharing();
    void defineDevices();
    bool copy(const std::string& text, const char* newsKey);

    Player m_player;
    Voice m_voice;
    std::ostream& m_console;
};

} // namespace desktop
