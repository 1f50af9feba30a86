#pragma once

#include "Classes/AppDelegate.h"
#include "desktop/Host.h"
#include "engine/Engine.h"

#include <httplib.h>

#include <sstream>
#include <thread>

namespace bench {

/// The whole client in an offscreen window of `pixels`, in the lobby after the hall message has come, where
/// nothing moves but that message. The notice is served from a loopback address of the process's own.
class Lobby {
public:
    static constexpr Seconds kFrame = 1.0 / 60;

    Lobby(engine::Size pixels, bool withNotice);
    ~Lobby();

    /// Runs a frame as the game does. Returns whether it was drawn.
    bool frame(Seconds elapsed = kFrame);

private:
    void advance(Seconds duration);

    std::string m_writableFolder;
    engine::Engine m_engine;
    std::ostringstream m_console;
    desktop::Host m_host{{"阿青"}, desktop::Headset::ofThisMachine(), m_console};
    AppDelegate m_application;
    httplib::Server m_web;
    std::jthread m_serving;
};

} // namespace bench
