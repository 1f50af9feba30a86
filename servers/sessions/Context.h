#pragma once

#include "servers/Options.h"
#include "servers/rooms/RoomDirectory.h"

namespace servers {

/// What the sessions of all three servers work on.
struct Context {
    const Options& options;
    Store& store;
    Dealer& dealer;
    RoomDirectory& rooms;
};

} // namespace servers
