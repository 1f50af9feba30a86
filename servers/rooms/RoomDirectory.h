#pragma once

#include "servers/rooms/Room.h"

#include <map>

namespace servers {

/// The open rooms, and the numbers that have been handed out for rooms to come. A pointer to a room holds
/// until the next `advance`.
class RoomDirectory {
public:
    struct Place {
        Room* room = nullptr;
        u16 chair = 0;
    };

    RoomDirectory(const RoomOptions& options, Store& store, Dealer& dealer);

    /// An unused number for the player's next room; it replaces the one reserved before.
    u32 reserve(u32 userId, u16 kind);

    /// The kind for which the player has reserved that number.
    std::optional<u16> reservedKind(u32 userId, u32 number) const;

    /// Null when there are too many rooms.
    Room* open(const Room::Terms& terms);

    Room* find(u32 number) const;
    std::optional<Place> placeOf(u32 userId) const;

    void advance(Seconds elapsed);

private:
    struct Reservation {
        u32 number = 0;
        u16 kind = 0;
    };

    bool isInUse(u32 number) const;

    std::vector<Player> m_computers;
    Room::Services m_services;
    std::map<u32, std::unique_ptr<Room>> m_rooms; ///< By number.
    std::map<u32, Reservation> m_reservations;    ///< By user id.
};

} // namespace servers
