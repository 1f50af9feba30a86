#pragma once

#include "servers/rooms/Room.h"

#include <map>
#include <unordered_set>

namespace servers {

/// The open rooms, and the numbers that have been handed out for rooms to come. A pointer to a room holds
/// until the next `advance`. Finding a room or a player's seat takes the same time however many rooms are
/// open.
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

    /// Whether as many rooms are open as the servers hold.
    bool isFull() const { return m_rooms.size() >= m_services.options.maxRooms; }

    /// Null when there are too many rooms.
    Room* open(const Room::Terms& terms);

    /// Seats a person; every person comes in this way.
    Room::Admission admit(Room& room, const Player& player, Connection& connection);

    Room* find(u32 number) const;
    std::optional<Place> placeOf(u32 userId) const;

    /// Runs the calls of the rooms that fall due, and no other work: what the store and the workers have
    /// finished, and the rooms' delayed calls, a slice of each at most, so that the clients are heard between
    /// slices. Says whether it has caught up; if not, `advance(0)` goes on with the rest.
    bool advance(Seconds elapsed);

    /// How long until the next call of a room is due.
    std::optional<Seconds> untilNextCall() const;

private:
    struct Reservation {
        u32 number = 0;
        u16 kind = 0;
    };

    bool isInUse(u32 number) const;

    std::vector<Player> m_computers;
    Timers m_timers;
    std::function<void(u32)> m_onClosed;
    Room::Services m_services;
    std::map<u32, std::unique_ptr<Room>> m_rooms; ///< By number.
    std::vector<u32> m_closedRooms;               ///< Still to be destroyed.
    std::map<u32, Reservation> m_reservations;    ///< By user id.
    std::unordered_set<u32> m_reservedNumbers;
    /// The room that each person last entered, by user id. They may have left it since.
    std::unordered_map<u32, u32> m_lastRoomOf;
};

} // namespace servers
