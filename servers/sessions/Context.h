#pragma once

#include "servers/Options.h"
#include "servers/rooms/RoomDirectory.h"
#include "servers/sessions/Doorkeeper.h"

namespace servers {

/// What the sessions of all three servers work on.
struct Context {
    const Options& options;
    Store& store;
    Dealer& dealer;
    RoomDirectory& rooms;
    Doorkeeper& doorkeeper;
};

} // namespace servers
