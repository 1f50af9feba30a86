/*
 * Reads the command line, locks the data folder and runs the game, or a message box if the folder
 * is taken. The engine is built before the lock is tried, because the notice needs it too. Locals
 * go in reverse order, so the engine outlives the lock, host, window and application made after
 * it.
 */
#include "Classes/AppDelegate.h"
#include "Classes/Global/GlobalOption.h"
#include "QDCore/QDLog.h"
#include "core/ui/QDDictionary.h"
#include "desktop/Host.h"
#include "desktop/Invitation.h"
#include "desktop/MainWindow.h"
#include "desktop/Notice.h"
#include "desktop/ProfileLock.h"
#include "engine/Engine.h"

#include <CLI/CLI.hpp>
#include <malloc.h>
#include <pwd.h>
#include <unistd.h>

#include <iostream>

namespace {

struct Options {
    std::string server;
    std::string dataFolder = protocol::defaultDataFolder("fellmoore");
    desktop::Player player;
    bool verbose = false;
    std::string room;
};

// getpwuid gives null for a user id without a password entry, hence the fallback name.
std::string loginName() {
    const passwd* const user = getpwuid(getuid());
    return user ? user->pw_name : "player";
}

void describeOptions(CLI::App& app, Options& options) {
    // CLI11 takes an empty string as a pass and other text as the error message.
    const auto notEmpty = [](const std::string& value) { return value.empty() ? "may not be empty" : ""; };
    app.add_option("--server", options.server, "The logon server, in place of the one in settings.json")
        ->type_name("HOST")
        ->check(notEmpty);
    app.add_option("--data-dir", options.dataFolder,
                   "Where choices, faces, voice clips and screenshots are kept")
        ->type_name("DIR")
        ->check(notEmpty)
        ->capture_default_str();
    app.add_option("--player", options.player.name, "The local profile to sign in with")
        ->type_name("NAME")
        ->check(notEmpty)
        ->capture_default_str();
    app.add_flag("--guest", options.player.isGuest, "Sign in as a guest instead");
    app.add_flag("--verbose", options.verbose, "Log everything, not only errors");
    app.add_option("ROOM_OR_LINK", options.room, "Join this room: its six digits, or an invitation link")
        ->type_name("")
        ->transform([](const std::string& value) {
            // The result replaces what was typed, so `options.room` never holds the raw link.
            const auto room = desktop::invitedRoom(value);
            return room ? *room : throw CLI::ValidationError("expected six digits or an invitation link");
        });
}

/// Left to itself, the allocator raises this limit to the largest block yet freed, and then keeps the memory
/// of every picture that was decoded or dropped.
void returnLargeBlocksToTheSystem() {
    // Setting the threshold by hand stops its automatic growth. Blocks from 131072 bytes up then
    // normally get a mapping of their own, which goes back to the system when freed.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

int play(const Options& options) {
    QDLog::setVerbose(options.verbose);
    CGlobalOption::GetInstance()->SetLogonAddress(options.server.empty() ? protocol::settings().logonHost
                                                                         : options.server);

    engine::Engine engine(
        {.resourceFolder = protocol::resourceFolder(), .writableFolder = options.dataFolder});
    // The lock must stay a named local of this function: the folder is held until it is destroyed,
    // after `run` has returned.
    const std::optional<desktop::ProfileLock> lock = desktop::ProfileLock::take(options.dataFolder);
    if (!lock) {
        // No launch has run yet, so the log line needs the dictionary loaded here.
        QDDictionary::GetInstance()->load("config/dictionary.xml");
        QDLog::error("fellmoore: {}", lookUp("@profileOpen"));
        if (desktop::aWindowCanBeSeen()) {
            desktop::Notice notice("@profileOpen");
            engine.run(notice);
        }
        return EXIT_FAILURE;
    }
    desktop::Host host(options.player, desktop::Headset::ofThisMachine(), std::cout);
    if (!options.room.empty()) {
        desktop::Host::openInvitation(options.room);
    }
    // Once this has asked for a window, a later `openWindow` returns true and ignores its own
    // options.
    const desktop::MainWindow window(AppDelegate::LaunchWindow());
    AppDelegate application;
    return engine.run(application);
}

} // namespace

int main(int argc, char** argv) {
    engine::Engine::quitOnSignals();
    returnLargeBlocksToTheSystem();
    // The name is set before the options are described, because `capture_default_str` records the
    // value it finds at that moment.
    Options options{.player = {.name = loginName()}};
    CLI::App app("Private-room mahjong and landlord poker.", "fellmoore");
    describeOptions(app, options);
    // On a parse error or a request for help, this macro prints the message and returns from
    // `main`.
    CLI11_PARSE(app, argc, argv);

    try {
        return play(options);
    } catch (const std::runtime_error& error) {
        QDLog::error("fellmoore: {}", error.what());
        return EXIT_FAILURE;
    }
}
