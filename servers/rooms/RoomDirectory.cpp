/*
 * Keeps the open rooms by number, the numbers promised to players, and the room that each person
 * last entered. A number passes from reserve through reservedKind to open; admit then notes the
 * person's room, and placeOf checks that note against the room's seating. The closing callback
 * only puts the number on a list, and advance destroys the listed rooms after the store, the
 * workers and the timers have had their turn.
 */
#include "servers/rooms/RoomDirectory.h"

#include "servers/table/Workers.h"

namespace servers {
namespace {

constexpr u32 kFirstRoomNumber = 100000;
constexpr u32 kRoomNumbers = 900000;
/// The most of the store's answers, and of the rooms' delayed calls, that are taken before the clients are
/// heard again. Rooms opened together keep their pace together, so that hundreds of calls fall due at once.
constexpr std::size_t kSlice = 32;

/// By face: a woman, a man, a woman and so on.
constexpr std::array kComputerNames{"电脑小梅", "电脑阿强", "电脑兰姐", "电脑老周", "电脑幺妹", "电脑大刘"};

std::vector<Player> signInComputers(Store& store) {
    std::vector<Player> computers;
    for (u32 face = 0; face < kComputerNames.size(); ++face) {
        // The account ends in the index of the face, so a name moved within the array goes to
        // another account.
        computers.push_back(store.signIn(kComputerAccount + std::to_string(face),
                                         Profile::withFace(kComputerNames[face], face), 0));
    }
    return computers;
}

} // namespace

// The services are built from the computers, the timers and the callback, so the header has to
// declare them after those three: members are initialised in the order of their declaration.
RoomDirectory::RoomDirectory(const RoomOptions& options, Store& store, Dealer& dealer)
    : m_computers(signInComputers(store)),
      m_onClosed([this](u32 number) { m_closedRooms.push_back(number); }),
      m_services{options, store, dealer, m_computers, m_timers, m_onClosed} {}

u32 RoomDirectory::reserve(u32 userId, u16 kind) {
    u32 number = 0;
    // The player's older reservation still counts as in use here, so asking again gives a
    // different number.
    do {
        number = kFirstRoomNumber + m_services.dealer.below(kRoomNumbers);
    } while (isInUse(number));
    // The set holds exactly the numbers found in the reservations, so the two have to change
    // together.
    if (const auto older = m_reservations.find(userId); older != m_reservations.end()) {
        m_reservedNumbers.erase(older->second.number);
    }
    m_reservations[userId] = {number, kind};
    m_reservedNumbers.insert(number);
    return number;
}

std::optional<u16> RoomDirectory::reservedKind(u32 userId, u32 number) const {
    const auto found = m_reservations.find(userId);
    const bool matches = found != m_reservations.end() && found->second.number == number;
    return matches ? std::optional(found->second.kind) : std::nullopt;
}

Room* RoomDirectory::open(const Room::Terms& terms) {
    if (isFull()) {
        return nullptr;
    }
    // Opening uses up the owner's reservation. From here on the entry in m_rooms keeps the number
    // in use.
    if (const auto found = m_reservations.find(terms.entry.ownerId); found != m_reservations.end()) {
        m_reservedNumbers.erase(found->second.number);
        m_reservations.erase(found);
    }
    return m_rooms.emplace(terms.entry.number, std::make_unique<Room>(m_services, terms)).first->second.get();
}

Room::Admission RoomDirectory::admit(Room& room, const Player& player, Connection& connection) {
    const Room::Admission admission = room.admit(player, connection);
    if (admission == Room::Admission::Seated) {
        m_lastRoomOf[player.userId] = room.room().number;
    }
    return admission;
}

Room* RoomDirectory::find(u32 number) const {
    // A closed room stays in the map until the next advance. It can no longer be found, but
    // isInUse still counts its number.
    const auto found = m_rooms.find(number);
    return found == m_rooms.end() || found->second->isClosed() ? nullptr : found->second.get();
}

std::optional<RoomDirectory::Place> RoomDirectory::placeOf(u32 userId) const {
    const auto last = m_lastRoomOf.find(userId);
    // The note may be out of date, so the room's own seating has the last word.
    Room* const room = last == m_lastRoomOf.end() ? nullptr : find(last->second);
    if (const auto chair = room ? room->seating().chairOf(userId) : std::nullopt) {
        return Place{room, *chair};
    }
    return std::nullopt;
}

bool RoomDirectory::advance(Seconds elapsed) {
    const bool delivered = m_services.store.deliver(kSlice);
    Workers::shared().deliver();
    // Called even when the store has more to deliver, so that a long queue there does not hold up
    // the rooms' delayed calls.
    const bool caughtUp = m_timers.advance(elapsed, kSlice);

    for (const u32 number : std::exchange(m_closedRooms, {})) {
        const auto found = m_rooms.find(number);
        const Seating& seating = found->second->seating();
        for (u16 chair = 0; chair < seating.chairs(); ++chair) {
            // A note that already names another room is kept. Someone who left earlier keeps an
            // old note, which does no harm as placeOf checks it.
            if (const auto last =
                    seating[chair] ? m_lastRoomOf.find(seating[chair]->player.userId) : m_lastRoomOf.end();
                last != m_lastRoomOf.end() && last->second == number) {
                m_lastRoomOf.erase(last);
            }
        }
        m_rooms.erase(found);
    }
    return delivered && caughtUp;
}

std::optional<Seconds> RoomDirectory::untilNextCall() const {
    const auto due = m_timers.nextDue();
    return due ? std::optional(*due - m_timers.now()) : std::nullopt;
}

bool RoomDirectory::isInUse(u32 number) const {
    return m_rooms.contains(number) || m_reservedNumbers.contains(number);
}

} // namespace servers
