#pragma once

#include "protocol/Settings.h"
#include "servers/net/Network.h"
#include "servers/rooms/RoomOptions.h"
#include "servers/store/Store.h"

#include <ctime>
#include <optional>

namespace servers {

/// What one IP address may start, and for how long a sign-in lets its player in. A household behind one
/// address shares them.
struct Limits {
    /// A game-server logon for a player is taken only from the address that signed in as that player, and
    /// only this long after the sign-in or the player's last logon.
    Seconds signInLifetime = 24 * 3600;
    u32 newGuestsPerHour = 20;
    /// New profiles at the sign-in service, each of which gets an account of its own as a guest does.
    u32 newProfilesPerHour = 20;
    u32 openRooms = 8;
    /// Room numbers tried that no open room has. A player who mistypes one now and then never comes near.
    u32 missedRoomsPerHour = 30;
    /// Beyond those, the address's answers about rooms come one at a time, this far apart, so that trying the
    /// numbers one by one stays slow while a room that is open is still found.
    Seconds missedRoomPace = 2;
    /// Connections to the web service held at once.
    std::size_t webConnections = 16;
};

struct Options {
    protocol::Settings settings;
    std::string address = "127.0.0.1";
    std::string databaseFile = ":memory:";
    std::string resourceFolder;  ///< Where the faces lie.
    std::optional<u32> seed = 1; ///< Without one, nobody can foresee the deals.
    u32 newPlayerCards = 1000;
    RoomOptions rooms;
    Limits limits;
    ConnectionLimits connections;
    WallClock wallClock = [] { return std::time(nullptr); };
};

} // namespace servers
