#pragma once

#include "protocol/Settings.h"
#include "servers/net/Network.h"
#include "servers/rooms/RoomOptions.h"
#include "servers/store/Store.h"

#include <ctime>

namespace servers {

struct Options {
    protocol::Settings settings;
    std::string address = "127.0.0.1";
    std::string databaseFile = ":memory:";
    std::string resourceFolder; ///< Where the faces lie.
    u32 seed = 1;
    u32 newPlayerCards = 1000;
    RoomOptions rooms;
    ConnectionLimits connections;
    WallClock wallClock = [] { return std::time(nullptr); };
};

} // namespace servers
