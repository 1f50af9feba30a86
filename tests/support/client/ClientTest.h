#pragma once

#include "Classes/AppDelegate.h"
#include "desktop/Host.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/servers/TestServers.h"

#include <sstream>

namespace test {

/// A microphone that hears a steady tone for as long as the engine's clock says, and a loudspeaker that
/// counts.
struct TestHeadset final : desktop::Headset {
    bool startListening() override;
    desktop::Samples stopListening() override;
    void play(const desktop::Samples& samples) override { clipsPlayed += samples.empty() ? 0 : 1; }

    bool hasMicrophone = true;
    int clipsPlayed = 0;
    Seconds listeningSince = 0;
};

/// The whole client, as `main` runs it, against the real servers over loopback sockets. Both move on the
/// clock that the test steps. The roads below go by touches and fail the test where they get stuck.
class ClientTest : public EngineTest {
protected:
    static constexpr auto kPlayerName = "阿青";

    explicit ClientTest(const LeftFiles& left = {});
    ~ClientTest() override;

    /// Also polls the servers, and waits for web replies unless `waitsForWeb` is off.
    void step(Seconds elapsed = kFrame) override;

    /// Starts the application and runs it up to the logon scene.
    void launch(desktop::Player player = {kPlayerName});

    /// From the logon scene to the lobby, with the notice closed.
    void signIn();
    void enterLobby(desktop::Player player = {kPlayerName});

    /// From the lobby to the new table, once its snapshot has come. `choose` runs while the dialog is open.
    void createRoom(u16 kind, const std::function<void()>& choose = {});

    /// From the lobby, types the number into the keypad.
    void typeRoomNumber(u32 number);

    /// From the lobby to the records of that game.
    void openRecords(u16 kind);

    /// From the lobby through the records to the playback of the newest room's last hand.
    void openLastHand(u16 kind);

    /// Until the web service has answered what a touch asked, and the screen takes touches again.
    void awaitWeb();

    /// Until a table has faded in and its snapshot has come.
    void awaitTable();
    void awaitLobby();

    void enterBackground() { application.onEnterBackground(); }
    void enterForeground() { application.onEnterForeground(); }

    /// The room in which the servers have seated the player; null when there is none.
    servers::Room* room();

    /// The text of the message box on the screen; empty when there is none.
    std::string messageBoxText() const;

    /// Waits for a message box, presses its first button and returns its text.
    std::string confirmMessageBox();
    bool isLoading() const;

    /// Reset it to make the servers die, emplace it to start new ones.
    std::optional<TestServers> servers{std::in_place};
    AppDelegate application;
    TestHeadset* headset = nullptr; ///< From the launch on.
    std::ostringstream console;     ///< What the client prints.
    bool waitsForWeb = true;

private:
    std::optional<desktop::Host> m_host;
};

} // namespace test
